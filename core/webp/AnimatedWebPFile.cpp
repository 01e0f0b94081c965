#include "core/webp/AnimatedWebPFile.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/base/LittleEndian.h"

namespace plaxon {

namespace {

constexpr std::size_t kRiffHeaderSize = 12;  // "RIFF", size, "WEBP"
constexpr std::size_t kChunkHeaderSize = 8;  // tag, size
constexpr std::size_t kVp8xSize = 10;
constexpr std::size_t kAnimSize = 6;
constexpr std::size_t kAnmfHeaderSize = 16;
constexpr std::size_t kFileHeaderSize =
    kRiffHeaderSize + kChunkHeaderSize + kVp8xSize + kChunkHeaderSize + kAnimSize;
constexpr std::size_t kDurationOffset = 12;  // in an ANMF chunk's data

constexpr std::uint8_t kAnimationFlag = 0x02;
constexpr std::uint8_t kAlphaFlag = 0x10;
constexpr std::uint8_t kNoBlendFlag = 0x02;

// The chunks of a still WebP file that an animation frame holds: everything after the file
// header and the extended-format chunk, which only a whole file has.
std::pair<const std::uint8_t*, std::size_t> imageChunks(const std::uint8_t* file,
                                                        std::size_t size) {
    const std::uint8_t* at = file + kRiffHeaderSize;
    std::size_t left = size - kRiffHeaderSize;
    if (std::memcmp(at, "VP8X", 4) == 0) {
        const std::size_t skip = kChunkHeaderSize + get32(at + 4);
        at += skip;
        left -= skip;
    }
    return {at, left};
}

}  // namespace

AnimatedWebPFile::AnimatedWebPFile() : bytes_(kFileHeaderSize) {}

void AnimatedWebPFile::addHeader(const Rect& box, bool blend, int durationMs,
                                 std::size_t dataSize) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + kChunkHeaderSize + kAnmfHeaderSize);
    std::uint8_t* chunk = bytes_.data() + at;
    putTag(chunk, "ANMF");
    put32(chunk + 4, static_cast<std::uint32_t>(kAnmfHeaderSize + dataSize));
    std::uint8_t* frame = chunk + kChunkHeaderSize;
    put24(frame, static_cast<std::uint32_t>(box.left / 2));
    put24(frame + 3, static_cast<std::uint32_t>(box.top / 2));
    put24(frame + 6, static_cast<std::uint32_t>(box.right - box.left - 1));
    put24(frame + 9, static_cast<std::uint32_t>(box.bottom - box.top - 1));
    put24(frame + kDurationOffset, static_cast<std::uint32_t>(durationMs));
    frame[15] = blend ? 0 : kNoBlendFlag;
    lastDuration_ = at + kChunkHeaderSize + kDurationOffset;
    ++frames_;
}

AnimatedWebPFile::Stored AnimatedWebPFile::add(const Rect& box, bool blend, int durationMs,
                                               const std::uint8_t* picture, std::size_t size) {
    const auto [data, dataSize] = imageChunks(picture, size);
    addHeader(box, blend, durationMs, dataSize);
    const Stored stored{bytes_.size(), dataSize};
    bytes_.insert(bytes_.end(), data, data + dataSize);
    return stored;
}

void AnimatedWebPFile::addCopy(const Rect& box, bool blend, int durationMs, const Stored& stored) {
    addHeader(box, blend, durationMs, stored.size);
    // Grown first: the copy comes from the same vector.
    const std::size_t at = bytes_.size();
    bytes_.resize(at + stored.size);
    std::memcpy(bytes_.data() + at, bytes_.data() + stored.offset, stored.size);
}

bool AnimatedWebPFile::lengthen(int durationMs) {
    if (frames_ == 0) {
        return false;
    }
    std::uint8_t* at = bytes_.data() + lastDuration_;
    const std::int64_t total = static_cast<std::int64_t>(get24(at)) + durationMs;
    if (total > kMaxDurationMs) {
        return false;
    }
    put24(at, static_cast<std::uint32_t>(total));
    return true;
}

Result<std::vector<std::uint8_t>> AnimatedWebPFile::finish(int width, int height,
                                                           bool transparent) {
    // The file states its size in 32 bits.
    if (bytes_.size() - kChunkHeaderSize > 0xFFFFFFFFU) {
        return Error{"The WebP animation would be larger than 4 GiB (" +
                     std::to_string(bytes_.size() >> 20) + " MiB), more than the format holds"};
    }
    std::uint8_t* at = bytes_.data();
    putTag(at, "RIFF");
    put32(at + 4, static_cast<std::uint32_t>(bytes_.size() - kChunkHeaderSize));
    putTag(at + 8, "WEBP");
    at += kRiffHeaderSize;
    putTag(at, "VP8X");
    put32(at + 4, kVp8xSize);
    std::memset(at + 8, 0, 4);
    at[8] = static_cast<std::uint8_t>(kAnimationFlag | (transparent ? kAlphaFlag : 0));
    put24(at + 12, static_cast<std::uint32_t>(width - 1));
    put24(at + 15, static_cast<std::uint32_t>(height - 1));
    at += kChunkHeaderSize + kVp8xSize;
    putTag(at, "ANIM");
    put32(at + 4, kAnimSize);
    put32(at + 8, 0xFFFFFFFFU);  // background: white, as libwebp's muxer writes it
    at[12] = 0;                  // loop count 0: forever
    at[13] = 0;
    return std::move(bytes_);
}

}  // namespace plaxon
