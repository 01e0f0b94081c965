/*
 * Encodes a clip completely in memory and then writes it to disk in one go. The clip is checked
 * and its frames run-length coded before any output, because the headers at the front state the
 * largest frame and whether palettes change. Headers, frames with the palette changes between
 * them, and the index then follow in file order, the index from entries collected while the frames
 * are written. Chunks nest, so they must be closed innermost first; closing is what fills in a
 * chunk's size.
 */
#include "core/clips/AviWriter.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <span>

#include "core/base/LittleEndian.h"
#include "core/clips/AviFormat.h"
#include "core/clips/Rle8.h"

namespace plaxon {

namespace {

using namespace avi;

// The stream header stores the sides in 16-bit fields.
constexpr int kMaxSide = 0x7FFF;

// Little-endian output with chunks whose sizes are filled in when they close.
class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) { append16(bytes_, v); }
    void u32(std::uint32_t v) { append32(bytes_, v); }
    void append(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }

    // Starts a chunk and returns where its size goes.
    std::size_t open(std::uint32_t id) {
        u32(id);
        // A position rather than a pointer, because the buffer may move as it grows.
        const std::size_t sizeAt = bytes_.size();
        u32(0);
        return sizeAt;
    }
    // The list type is written after the size field and so counts as part of the list's size.
    std::size_t openList(std::uint32_t type) {
        const std::size_t sizeAt = open(kList);
        u32(type);
        return sizeAt;
    }
    void close(std::size_t sizeAt) {
        // Counts the bytes after the 4-byte size field. With sizeAt 4 and five bytes of contents
        // the buffer holds 13, which gives 13 - 4 - 4 = 5. The pad byte that follows is left out
        // of this size but counts in the enclosing chunk's.
        const auto size = static_cast<std::uint32_t>(bytes_.size() - sizeAt - 4);
        put32(bytes_.data() + sizeAt, size);
        if (size % 2 != 0) {
            u8(0);
        }
    }

    std::size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so this must be the last use of the writer.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Fields in the order they are written to the index, 16 bytes per entry.
struct IndexEntry {
    std::uint32_t id;
    std::uint32_t flags;
    std::uint32_t offset;
    std::uint32_t size;
};

Status checkClip(const AviClip& clip) {
    if (clip.width <= 0 || clip.height <= 0 || clip.width > kMaxSide || clip.height > kMaxSide) {
        return Error{"The clip's size must be from 1 to 32767 pixels each way."};
    }
    if (clip.frames.empty()) {
        return Error{"The clip has no frames."};
    }
    if (clip.microsecondsPerFrame == 0) {
        return Error{"The clip's frame interval must be positive."};
    }
    // encodeAvi relies on this match: the run-length coder cuts rows out of the pixels by width
    // and height without checking their length.
    const auto pixelCount =
        static_cast<std::size_t>(clip.width) * static_cast<std::size_t>(clip.height);
    for (const AviFrame& frame : clip.frames) {
        if (frame.pixels.size() != pixelCount) {
            return Error{"A frame of the clip does not have the clip's size."};
        }
    }
    return Status::ok();
}

void writeMainHeader(ByteWriter& out, const AviClip& clip, std::uint32_t largestChunk) {
    const auto frameCount = static_cast<std::uint32_t>(clip.frames.size());
    const std::size_t at = out.open(kAvih);
    out.u32(clip.microsecondsPerFrame);
    // The highest data rate, as if each frame were the largest: 32 000 bytes every 100 000
    // microseconds is 320 000 bytes a second. The product needs 64 bits, since it passes 32 bits
    // once a frame exceeds 4294 bytes.
    out.u32(static_cast<std::uint32_t>(std::uint64_t{largestChunk} * 1'000'000U /
                                       clip.microsecondsPerFrame));
    out.u32(0);  // padding granularity
    out.u32(kHasIndex);
    out.u32(frameCount);
    out.u32(0);  // initial frames
    out.u32(1);  // streams
    out.u32(largestChunk);
    out.u32(static_cast<std::uint32_t>(clip.width));
    out.u32(static_cast<std::uint32_t>(clip.height));
    // Four reserved words bring the ten fields above from 40 to the 56 bytes that the reader
    // requires.
    for (int k = 0; k < 4; ++k) {
        out.u32(0);
    }
    out.close(at);
}

void writeStreamHeader(ByteWriter& out, const AviClip& clip, std::uint32_t largestChunk,
                       bool paletteChanges) {
    const std::size_t at = out.open(kStrh);
    out.u32(kVids);
    out.u32(kMrle);
    out.u32(paletteChanges ? kVideoPaletteChanges : 0);
    out.u16(0);                          // priority
    out.u16(0);                          // language
    out.u32(0);                          // initial frames
    // Using the interval itself as the scale avoids rounding: 1 000 000 ÷ 100 000 is 10 frames per
    // second, and uneven rates stay exact too.
    out.u32(clip.microsecondsPerFrame);  // scale: rate ÷ scale is frames per second
    out.u32(1'000'000);                  // rate
    out.u32(0);                          // start
    out.u32(static_cast<std::uint32_t>(clip.frames.size()));
    out.u32(largestChunk);
    out.u32(0xFFFFFFFF);  // default quality
    out.u32(0);           // sample size: frames vary
    // The frame rectangle: left, top, right, bottom.
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(clip.width));
    out.u16(static_cast<std::uint16_t>(clip.height));
    out.close(at);
}

void writeFormat(ByteWriter& out, const AviClip& clip, std::uint32_t largestChunk) {
    const std::size_t at = out.open(kStrf);
    // This size covers only the 40-byte header; the 256 palette entries of four bytes follow it,
    // which makes 1064 bytes in the chunk.
    out.u32(kBitmapHeaderSize);
    out.u32(static_cast<std::uint32_t>(clip.width));
    out.u32(static_cast<std::uint32_t>(clip.height));  // positive: rows from the bottom
    out.u16(1);                                        // planes
    out.u16(8);                                        // bits per pixel
    out.u32(kBiRle8);
    out.u32(largestChunk);
    out.u32(0);  // horizontal resolution
    out.u32(0);  // vertical resolution
    out.u32(256);
    out.u32(0);  // all colours important
    // Colours go out blue first here, whereas a palette change puts red first.
    for (const Rgb colour : clip.frames.front().palette) {
        out.u8(blueOf(colour));
        out.u8(greenOf(colour));
        out.u8(redOf(colour));
        out.u8(0);
    }
    out.close(at);
}

// The palette entries from the first to the last that differ, as a palette change chunk.
void writePaletteChange(ByteWriter& out, const std::array<Rgb, 256>& from,
                        const std::array<Rgb, 256>& to, std::uint32_t moviStart,
                        std::vector<IndexEntry>& index) {
    // Neither search has a bound, so the two palettes must differ somewhere; encodeAvi calls this
    // only when they do. If entries 10 and 20 differ, first is 10, last 20 and count 11, and the
    // unchanged entries between them are written as well.
    std::size_t first = 0;
    while (from[first] == to[first]) {
        ++first;
    }
    std::size_t last = to.size() - 1;
    while (from[last] == to[last]) {
        --last;
    }
    const std::size_t count = last - first + 1;
    // Taken before the chunk is opened, because the index points at the chunk's header and not at
    // its contents.
    const auto offset = static_cast<std::uint32_t>(out.size()) - moviStart;
    const std::size_t at = out.open(kPaletteChange);
    out.u8(static_cast<std::uint8_t>(first));
    out.u8(static_cast<std::uint8_t>(count & 0xFF));  // 0 stands for all 256
    out.u16(0);
    for (std::size_t k = first; k <= last; ++k) {
        out.u8(redOf(to[k]));
        out.u8(greenOf(to[k]));
        out.u8(blueOf(to[k]));
        out.u8(0);
    }
    index.push_back({kPaletteChange, kNoTime, offset, static_cast<std::uint32_t>(4 + 4 * count)});
    out.close(at);
}

}  // namespace

Result<std::vector<std::uint8_t>> encodeAvi(const AviClip& clip) {
    if (Status checked = checkClip(clip); !checked) {
        return Error{checked.message()};
    }
    std::vector<std::vector<std::uint8_t>> coded;
    coded.reserve(clip.frames.size());
    std::size_t largest = 0;
    bool paletteChanges = false;
    for (const AviFrame& frame : clip.frames) {
        coded.push_back(encodeRle8(frame.pixels, clip.width, clip.height));
        largest = std::max(largest, coded.back().size());
        // Comparing with the first palette is enough: if no frame differs from it, no two
        // neighbours differ and no palette change is written.
        paletteChanges = paletteChanges || frame.palette != clip.frames.front().palette;
    }
    // Counts each frame as large as the largest, and divides so that the product cannot overflow.
    // checkClip has already ruled out a frame count of zero.
    if (largest > 0x7FFF'0000U / clip.frames.size()) {
        return Error{"The clip is too large for an AVI file."};
    }
    const auto largestChunk = static_cast<std::uint32_t>(largest);

    ByteWriter out;
    const std::size_t riff = out.open(kRiff);
    out.u32(kAvi);
    const std::size_t hdrl = out.openList(kHdrl);
    writeMainHeader(out, clip, largestChunk);
    const std::size_t strl = out.openList(kStrl);
    writeStreamHeader(out, clip, largestChunk, paletteChanges);
    writeFormat(out, clip, largestChunk);
    out.close(strl);
    out.close(hdrl);

    const std::size_t movi = out.openList(kMovi);
    // `movi` is the position of the size field, and the list type stands 4 bytes further on. The
    // first chunk in the list thus gets offset 4, as the reader's index check expects.
    const auto moviStart = static_cast<std::uint32_t>(movi + 4);  // index offsets start at 'movi'
    std::vector<IndexEntry> index;
    // The palette in force at this point of the stream. It starts as the one in the stream format,
    // so the first frame needs no change.
    const std::array<Rgb, 256>* palette = &clip.frames.front().palette;
    for (std::size_t k = 0; k < coded.size(); ++k) {
        // Compared with the previous frame's palette, not the first, so a return to earlier
        // colours gets its own change chunk.
        if (clip.frames[k].palette != *palette) {
            writePaletteChange(out, *palette, clip.frames[k].palette, moviStart, index);
            palette = &clip.frames[k].palette;
        }
        const auto offset = static_cast<std::uint32_t>(out.size()) - moviStart;
        index.push_back(
            {kCompressedFrame, kKeyFrame, offset, static_cast<std::uint32_t>(coded[k].size())});
        const std::size_t chunk = out.open(kCompressedFrame);
        out.append(coded[k]);
        out.close(chunk);
    }
    // The index stands beside the frame list, not inside it, so the list has to be closed first.
    out.close(movi);

    const std::size_t idx1 = out.open(kIdx1);
    for (const IndexEntry& entry : index) {
        out.u32(entry.id);
        out.u32(entry.flags);
        out.u32(entry.offset);
        out.u32(entry.size);
    }
    out.close(idx1);
    out.close(riff);
    return out.take();
}

Status writeAvi(const std::string& path, const AviClip& clip) {
    // Encoding comes before the file is opened, so a clip that is refused leaves an existing file
    // untouched.
    Result<std::vector<std::uint8_t>> bytes = encodeAvi(clip);
    if (!bytes) {
        return bytes.status();
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffered bytes, so the one test after it catches a failed open, write or
    // flush.
    file.close();
    if (!file) {
        return Error{"Cannot write " + path};
    }
    return Status::ok();
}

}  // namespace plaxon
