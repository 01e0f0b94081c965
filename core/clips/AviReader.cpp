/*
 * Turns the bytes of an AVI file into a clip of fully decoded frames. The bytes are split level by
 * level into chunks, which are views into the input; the headers give size, timing and first
 * palette, and an index is compared with the frame chunks before they are decoded. The frame
 * chunks are then played in file order over one running picture and one running palette, so a
 * delta frame or palette change builds on what came before it. The first error ends the work and
 * no partial clip is returned.
 */
#include "core/clips/AviReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/clips/AviFormat.h"
#include "core/clips/Rle8.h"

namespace plaxon {

namespace {

using namespace avi;

// Two sides of 4096 make 2^24 pixels, so the pixel products below fit 32 bits and the total limit
// holds 16 pictures of that size.
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::size_t kMaxTotalPixels = std::size_t{1} << 28;  // 256 MiB of decoded frames
constexpr std::uint32_t kMaxMicroseconds = 10'000'000;

Error damaged(const std::string& what) {
    return Error{"The clip is damaged: " + what};
}

// Low byte first: 0x34, 0x12 gives 0x1234. There is no bounds check, so the caller must know that
// at + 1 lies inside the data.
std::uint16_t u16At(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

// The caller must have checked that four bytes are there.
std::uint32_t u32At(std::span<const std::uint8_t> data, std::size_t at) {
    return std::uint32_t{u16At(data, at)} | (std::uint32_t{u16At(data, at + 2)} << 16);
}

// One chunk inside a parent: its id, its list type for a LIST, its contents (after the list
// type for a LIST) and where its header starts within the parent.
struct Chunk {
    std::uint32_t id = 0;
    std::uint32_t listType = 0;
    // Not a copy: valid only while the file's bytes are.
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

// Splits one level only; the contents of a LIST are split by another call on its data. An empty
// parent gives no chunks and no error.
Result<std::vector<Chunk>> splitChunks(std::span<const std::uint8_t> parent) {
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (at < parent.size()) {
        if (parent.size() - at < 8) {
            return damaged("a chunk header is cut off.");
        }
        Chunk chunk;
        chunk.id = u32At(parent, at);
        chunk.offset = at;
        const std::uint32_t size = u32At(parent, at + 4);
        // Written as a subtraction because at + 8 + size could wrap in a 32-bit size_t. The header
        // check above keeps the right side from going below zero.
        if (size > parent.size() - at - 8) {
            return damaged("a chunk is longer than what holds it.");
        }
        chunk.data = parent.subspan(at + 8, size);
        if (chunk.id == kList) {
            if (size < 4) {
                return damaged("a list has no type.");
            }
            chunk.listType = u32At(chunk.data, 0);
            chunk.data = chunk.data.subspan(4);
        }
        // The step past the chunk uses the stored size, which for a LIST includes the type just
        // cut from data, and adds a pad byte after odd sizes: size 5 moves on by 14, or by 13 when
        // the parent ends there.
        chunks.push_back(chunk);
        // A missing pad byte after the last chunk is tolerated.
        at +=
            8 + std::size_t{size} + std::min<std::size_t>(size % 2, parent.size() - at - 8 - size);
    }
    return chunks;
}

const Chunk* findChunk(const std::vector<Chunk>& chunks, std::uint32_t id,
                       std::uint32_t listType = 0) {
    // A plain chunk keeps list type 0, so the default argument finds it and a LIST needs its type
    // named. The first match wins, and the pointer is good only as long as the vector is
    // unchanged.
    const auto found = std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) {
        return c.id == id && c.listType == listType;
    });
    return found == chunks.end() ? nullptr : &*found;
}

struct StreamFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t microsecondsPerFrame = 0;
    bool indexed = false;
    std::array<Rgb, 256> palette{};
};

// Goes down two levels: main header and stream list inside 'hdrl', then stream header and picture
// format inside 'strl'. Only the first stream list is examined, so a clip whose first stream is
// not video is refused.
Result<StreamFormat> readHeaders(const Chunk& hdrl) {
    Result<std::vector<Chunk>> headers = splitChunks(hdrl.data);
    if (!headers) {
        return headers.error();
    }
    const Chunk* avih = findChunk(headers.value(), kAvih);
    const Chunk* strl = findChunk(headers.value(), kList, kStrl);
    if (avih == nullptr || strl == nullptr) {
        return damaged("its headers are missing.");
    }
    if (avih->data.size() < kMainHeaderSize) {
        return damaged("its main header is too short.");
    }
    StreamFormat format;
    format.microsecondsPerFrame = u32At(avih->data, 0);
    if (format.microsecondsPerFrame == 0 || format.microsecondsPerFrame > kMaxMicroseconds) {
        return damaged("its frame interval is out of range.");
    }
    format.indexed = (u32At(avih->data, 12) & kHasIndex) != 0;
    Result<std::vector<Chunk>> stream = splitChunks(strl->data);
    if (!stream) {
        return stream.error();
    }
    const Chunk* strh = findChunk(stream.value(), kStrh);
    const Chunk* strf = findChunk(stream.value(), kStrf);
    if (strh == nullptr || strf == nullptr) {
        return damaged("its stream headers are missing.");
    }
    // Headers of 48 bytes, which leave out the closing frame rectangle, are accepted; the last
    // field read here, the frame count at offset 32, lies well within them.
    if (strh->data.size() < 48 || u32At(strh->data, 0) != kVids) {
        return Error{"The clip has no video stream."};
    }
    format.frameCount = u32At(strh->data, 32);

    const std::span<const std::uint8_t> bitmap = strf->data;
    if (bitmap.size() < kBitmapHeaderSize) {
        return damaged("its picture format is too short.");
    }
    // The header may be longer than 40 bytes, and the palette starts after its stated size.
    // Capping that size at the chunk's length keeps the subtraction in the palette check from
    // wrapping.
    const std::uint32_t headerSize = u32At(bitmap, 0);
    if (headerSize < kBitmapHeaderSize || headerSize > bitmap.size()) {
        return damaged("its picture format has a wrong size.");
    }
    format.width = u32At(bitmap, 4);
    format.height = u32At(bitmap, 8);  // a negative (top-down) height reads as too large
    if (format.width == 0 || format.height == 0 || format.width > kMaxSide ||
        format.height > kMaxSide) {
        return Error{"The clip's picture size is not supported."};
    }
    if (u16At(bitmap, 14) != 8 || u32At(bitmap, 16) != kBiRle8) {
        return Error{"The clip is not an 8-bit run-length coded video."};
    }
    // A count of zero stands for the full 256 colours of an 8-bit picture.
    const std::uint32_t colours = u32At(bitmap, 32) == 0 ? 256 : u32At(bitmap, 32);
    if (colours > 256 || std::size_t{colours} * 4 > bitmap.size() - headerSize) {
        return damaged("its palette does not fit its format.");
    }
    for (std::uint32_t k = 0; k < colours; ++k) {
        const std::size_t at = headerSize + 4 * std::size_t{k};
        // Palette entries here are stored blue, green, red and one unused byte, the reverse of the
        // order in a palette change. Entries beyond the given count keep their initial value.
        format.palette[k] = makeRgb(bitmap[at + 2], bitmap[at + 1], bitmap[at]);
    }
    return format;
}

// The data is a first index, a count, two bytes not looked at here, then four bytes per colour.
// Changing entries 254 and 255 takes first 254, count 2 and 4 + 8 = 12 bytes; a count of 3 would
// run past the palette and is refused before anything is changed.
Status applyPaletteChange(std::span<const std::uint8_t> data, std::array<Rgb, 256>& palette) {
    if (data.size() < 4) {
        return damaged("a palette change is too short.");
    }
    const std::size_t first = data[0];
    // The count is one byte, so 256 is written as 0, and that fits only when the first index is 0.
    const std::size_t count = data[1] == 0 ? 256 : data[1];
    if (first + count > palette.size() || data.size() != 4 + 4 * count) {
        return damaged("a palette change does not fit the palette.");
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = 4 + 4 * k;
        palette[first + k] = makeRgb(data[at], data[at + 1], data[at + 2]);
    }
    return Status::ok();
}

// The index must list the stream's chunks in order, each at its place with its size.
Status checkIndex(const Chunk& idx1, const std::vector<Chunk>& movi) {
    if (idx1.data.size() % kIndexEntrySize != 0) {
        return damaged("its index has a wrong size.");
    }
    // Only frames and palette changes are compared; other chunks in the list need no index entry.
    std::vector<const Chunk*> listed;
    for (const Chunk& chunk : movi) {
        if (chunk.id == kCompressedFrame || chunk.id == kPaletteChange) {
            listed.push_back(&chunk);
        }
    }
    std::size_t entry = 0;
    for (std::size_t at = 0; at < idx1.data.size(); at += kIndexEntrySize) {
        const std::uint32_t id = u32At(idx1.data, at);
        if (id != kCompressedFrame && id != kPaletteChange) {
            continue;  // entries of other streams or padding
        }
        // Offsets count from the 'movi' type, which sits 4 bytes before the list's contents.
        const std::uint32_t offset = u32At(idx1.data, at + 8);
        const std::uint32_t size = u32At(idx1.data, at + 12);
        // The count is tested first, since listed[entry] does not exist for surplus entries. A
        // chunk at the very start of the list has offset 0 here and must be indexed as 4.
        if (entry >= listed.size() || listed[entry]->id != id ||
            std::size_t{offset} != listed[entry]->offset + 4 ||
            std::size_t{size} != listed[entry]->data.size()) {
            return damaged("its index does not match its frames.");
        }
        ++entry;
    }
    // Chunks left over at this point have no index entry.
    if (entry != listed.size()) {
        return damaged("its index does not match its frames.");
    }
    return Status::ok();
}

}  // namespace

Result<AviClip> decodeAvi(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || u32At(bytes, 0) != kRiff || u32At(bytes, 8) != kAvi) {
        return Error{"The file is not an AVI clip."};
    }
    // The stated size counts from byte 8 and so includes the 4-byte 'AVI ' type: a 100-byte file
    // says 92, and 88 bytes of chunks follow from byte 12. Bytes beyond the stated size are
    // ignored.
    const std::uint32_t riffSize = u32At(bytes, 4);
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        return damaged("the file is shorter than it says.");
    }
    Result<std::vector<Chunk>> top = splitChunks(bytes.subspan(12, riffSize - 4));
    if (!top) {
        return top.error();
    }
    const Chunk* hdrl = findChunk(top.value(), kList, kHdrl);
    const Chunk* movi = findChunk(top.value(), kList, kMovi);
    const Chunk* idx1 = findChunk(top.value(), kIdx1);
    if (hdrl == nullptr || movi == nullptr) {
        return damaged("its headers or frames are missing.");
    }
    Result<StreamFormat> format = readHeaders(*hdrl);
    if (!format) {
        return format.error();
    }
    AviClip clip;
    clip.microsecondsPerFrame = format->microsecondsPerFrame;
    clip.width = static_cast<int>(format->width);
    clip.height = static_cast<int>(format->height);

    Result<std::vector<Chunk>> chunks = splitChunks(movi->data);
    if (!chunks) {
        return chunks.error();
    }
    // The index may be absent only when the main header does not announce one; an index that is
    // present is checked either way.
    if (format->indexed && idx1 == nullptr) {
        return damaged("its index is missing.");
    }
    if (idx1 != nullptr) {
        if (Status indexed = checkIndex(*idx1, chunks.value()); !indexed) {
            return indexed.error();
        }
    }
    std::array<Rgb, 256> palette = format->palette;
    // Starts as all index 0, which is what shows wherever the first frame draws nothing.
    std::vector<std::uint8_t> pixels(std::size_t{format->width} * format->height, 0);
    for (const Chunk& chunk : chunks.value()) {
        Status step;
        if (chunk.id == kPaletteChange) {
            step = applyPaletteChange(chunk.data, palette);
        } else if (chunk.id == kCompressedFrame) {
            // Checked before the frame is decoded and stored, so the total stays within the limit.
            // At 200 × 160, 32 000 pixels a frame, 8388 frames pass and the next is refused.
            if ((clip.frames.size() + 1) * pixels.size() > kMaxTotalPixels) {
                return Error{"The clip is too long to show."};
            }
            // An empty chunk repeats the previous picture.
            if (!chunk.data.empty()) {
                step = decodeRle8(chunk.data, clip.width, clip.height, pixels);
            }
            // Stores copies, so later chunks change the running picture and palette but not the
            // frames already kept.
            clip.frames.push_back({pixels, palette});
        }
        if (!step) {
            return step.error();
        }
    }
    if (clip.frames.empty()) {
        return Error{"The clip has no frames."};
    }
    // The promised count comes from the stream header, not from the main header.
    if (clip.frames.size() != format->frameCount) {
        return damaged("it does not hold the frames it says.");
    }
    return clip;
}

Result<AviClip> readAvi(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Error{"Cannot open " + path};
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (file.bad()) {
        return Error{"Cannot read " + path};
    }
    return decodeAvi(bytes);
}

}  // namespace plaxon
