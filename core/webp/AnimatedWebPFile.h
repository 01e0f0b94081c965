#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/Geometry.h"
#include "core/base/Status.h"

namespace plaxon {

// An animated WebP file written frame by frame from encoded pictures: each frame a box of the
// canvas drawn over what is shown (never cleared afterwards), looping forever. Frames go to the
// stream as they come, all but the last, which stays in memory while its duration may still
// grow; the file's size and canvas are filled in by finish(), so memory stays one frame
// whatever the animation's length.
class AnimatedWebPFile {
public:
    // The longest time one frame can show, in milliseconds (24 bits in the file).
    static constexpr int kMaxDurationMs = 0xFFFFFF;

    // Writes to `out`, a new file open for writing at its start whose descriptor reads it too
    // (frames repeated are read back); errors name `path`.
    AnimatedWebPFile(std::FILE* out, std::string path);

    // Adds a frame showing `picture` (a whole WebP file of box's size, as libwebp's encoder
    // writes it) in `box`, whose left and top must be even. With `blend`, the picture's
    // transparent pixels let the frame below show through. Returns where the picture's image
    // data now lie in the file, for reuse by addCopy().
    struct Stored {
        std::uint64_t offset = 0;
        std::size_t size = 0;
    };
    Result<Stored> add(const Rect& box, bool blend, int durationMs, const std::uint8_t* picture,
                       std::size_t size);
    // Adds a frame whose image data equal data already stored.
    Status addCopy(const Rect& box, bool blend, int durationMs, const Stored& stored);

    // Shows the last frame `durationMs` longer; false (and nothing changed) when its time
    // would no longer fit.
    bool lengthen(int durationMs);

    int frameCount() const { return frames_; }

    // Completes the file for a canvas of `width` x `height`; `transparent` tells whether any
    // pixel of any frame is. The stream is left at the file's end.
    Status finish(int width, int height, bool transparent);

private:
    // Starts the last frame's chunk in `last_`, after writing the one before.
    Status startFrame(const Rect& box, bool blend, int durationMs, std::size_t dataSize);
    // Writes the frame held back; the first one is preceded by room for the file's header.
    Status writeLast();
    Status write(const std::uint8_t* bytes, std::size_t size);
    Error cannotWrite(int error) const;

    std::FILE* out_;
    std::string path_;
    std::vector<std::uint8_t> last_;  // the last frame's chunk, not yet written
    std::uint64_t written_ = 0;       // bytes written to the stream
    int frames_ = 0;
};

}  // namespace plaxon
