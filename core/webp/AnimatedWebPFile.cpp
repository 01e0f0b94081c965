#include "core/webp/AnimatedWebPFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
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
constexpr std::size_t kDurationOffset = kChunkHeaderSize + 12;  // in an ANMF chunk
// The file states its size, less the first chunk header, in 32 bits.
constexpr std::uint64_t kMaxFileSize = 0xFFFFFFFFU + std::uint64_t{kChunkHeaderSize};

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

AnimatedWebPFile::AnimatedWebPFile(std::FILE* out, std::string path)
    : out_(out), path_(std::move(path)) {}

Error AnimatedWebPFile::cannotWrite(int error) const {
    return Error{"Cannot write " + path_ + ": " + std::strerror(error != 0 ? error : EIO)};
}

Status AnimatedWebPFile::write(const std::uint8_t* bytes, std::size_t size) {
    errno = 0;
    if (std::fwrite(bytes, 1, size, out_) != size) {
        return cannotWrite(errno);
    }
    written_ += size;
    return {};
}

Status AnimatedWebPFile::writeLast() {
    if (written_ + last_.size() > kMaxFileSize) {
        return Error{"The WebP animation would be larger than 4 GiB (" +
                     std::to_string((written_ + last_.size()) >> 20) +
                     " MiB), more than the format holds"};
    }
    if (written_ == 0) {
        // The header is known only at the end; finish() writes it over these bytes.
        const std::vector<std::uint8_t> room(kFileHeaderSize, 0);
        if (Status s = write(room.data(), room.size()); !s) {
            return s;
        }
    }
    if (Status s = write(last_.data(), last_.size()); !s) {
        return s;
    }
    last_.clear();
    return {};
}

Status AnimatedWebPFile::startFrame(const Rect& box, bool blend, int durationMs,
                                    std::size_t dataSize) {
    if (frames_ > 0) {
        if (Status s = writeLast(); !s) {
            return s;
        }
    }
    last_.assign(kChunkHeaderSize + kAnmfHeaderSize, 0);
    std::uint8_t* chunk = last_.data();
    putTag(chunk, "ANMF");
    put32(chunk + 4, static_cast<std::uint32_t>(kAnmfHeaderSize + dataSize));
    std::uint8_t* frame = chunk + kChunkHeaderSize;
    put24(frame, static_cast<std::uint32_t>(box.left / 2));
    put24(frame + 3, static_cast<std::uint32_t>(box.top / 2));
    put24(frame + 6, static_cast<std::uint32_t>(box.right - box.left - 1));
    put24(frame + 9, static_cast<std::uint32_t>(box.bottom - box.top - 1));
    put24(chunk + kDurationOffset, static_cast<std::uint32_t>(durationMs));
    frame[15] = blend ? 0 : kNoBlendFlag;
    ++frames_;
    return {};
}

Result<AnimatedWebPFile::Stored> AnimatedWebPFile::add(const Rect& box, bool blend, int durationMs,
                                                       const std::uint8_t* picture,
                                                       std::size_t size) {
    const auto [data, dataSize] = imageChunks(picture, size);
    if (Status s = startFrame(box, blend, durationMs, dataSize); !s) {
        return s.error();
    }
    // The first frame comes after the header, which is written with it.
    const std::uint64_t start = written_ == 0 ? kFileHeaderSize : written_;
    const Stored stored{start + last_.size(), dataSize};
    last_.insert(last_.end(), data, data + dataSize);
    return stored;
}

Status AnimatedWebPFile::addCopy(const Rect& box, bool blend, int durationMs,
                                 const Stored& stored) {
    std::vector<std::uint8_t> data(stored.size);
    const std::uint64_t lastStart = written_ == 0 ? kFileHeaderSize : written_;
    if (stored.offset >= lastStart) {
        std::memcpy(data.data(), last_.data() + (stored.offset - lastStart), stored.size);
    } else {
        // Read back from the file: what the stream holds in its buffer goes out first.
        if (std::fflush(out_) != 0) {
            return cannotWrite(errno);
        }
        std::size_t done = 0;
        while (done < stored.size) {
            const ssize_t got = ::pread(::fileno(out_), data.data() + done, stored.size - done,
                                        static_cast<off_t>(stored.offset + done));
            if (got <= 0) {
                return cannotWrite(got == 0 ? EIO : errno);
            }
            done += static_cast<std::size_t>(got);
        }
    }
    if (Status s = startFrame(box, blend, durationMs, stored.size); !s) {
        return s;
    }
    last_.insert(last_.end(), data.begin(), data.end());
    return {};
}

bool AnimatedWebPFile::lengthen(int durationMs) {
    if (frames_ == 0) {
        return false;
    }
    std::uint8_t* at = last_.data() + kDurationOffset;
    const std::int64_t total = static_cast<std::int64_t>(get24(at)) + durationMs;
    if (total > kMaxDurationMs) {
        return false;
    }
    put24(at, static_cast<std::uint32_t>(total));
    return true;
}

Status AnimatedWebPFile::finish(int width, int height, bool transparent) {
    if (Status s = writeLast(); !s) {
        return s;
    }
    std::uint8_t header[kFileHeaderSize] = {};
    std::uint8_t* at = header;
    putTag(at, "RIFF");
    put32(at + 4, static_cast<std::uint32_t>(written_ - kChunkHeaderSize));
    putTag(at + 8, "WEBP");
    at += kRiffHeaderSize;
    putTag(at, "VP8X");
    put32(at + 4, kVp8xSize);
    at[8] = static_cast<std::uint8_t>(kAnimationFlag | (transparent ? kAlphaFlag : 0));
    put24(at + 12, static_cast<std::uint32_t>(width - 1));
    put24(at + 15, static_cast<std::uint32_t>(height - 1));
    at += kChunkHeaderSize + kVp8xSize;
    putTag(at, "ANIM");
    put32(at + 4, kAnimSize);
    put32(at + 8, 0xFFFFFFFFU);  // background: white, as libwebp's muxer writes it
    // Loop count 0 (forever): the last two bytes stay zero.
    const std::uint64_t end = written_;
    if (std::fseek(out_, 0, SEEK_SET) != 0) {
        return cannotWrite(errno);
    }
    written_ = 0;
    if (Status s = write(header, sizeof header); !s) {
        return s;
    }
    if (std::fseek(out_, 0, SEEK_END) != 0) {
        return cannotWrite(errno);
    }
    written_ = end;
    return {};
}

}  // namespace plaxon
