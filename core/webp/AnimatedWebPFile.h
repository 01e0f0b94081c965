#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Geometry.h"
#include "core/base/Status.h"

namespace plaxon {

// The bytes of an animated WebP file, put together frame by frame from encoded pictures: each
// frame a box of the canvas drawn over what is shown (never cleared afterwards), looping
// forever. The whole file stays in memory until finish().
class AnimatedWebPFile {
public:
    // The longest time one frame can show, in milliseconds (24 bits in the file).
    static constexpr int kMaxDurationMs = 0xFFFFFF;

    AnimatedWebPFile();

    // Adds a frame showing `picture` (a whole WebP file of box's size, as libwebp's encoder
    // writes it) in `box`, whose left and top must be even. With `blend`, the picture's
    // transparent pixels let the frame below show through. Returns where the picture's image
    // data now lie in the file, for reuse by addCopy().
    struct Stored {
        std::size_t offset = 0;
        std::size_t size = 0;
    };
    Stored add(const Rect& box, bool blend, int durationMs, const std::uint8_t* picture,
               std::size_t size);
    // Adds a frame whose image data equal data already stored.
    void addCopy(const Rect& box, bool blend, int durationMs, const Stored& stored);

    // Shows the last frame `durationMs` longer; false (and nothing changed) when its time
    // would no longer fit.
    bool lengthen(int durationMs);

    int frameCount() const { return frames_; }

    // The file for a canvas of `width` x `height`; `transparent` tells whether any pixel of
    // any frame is.
    Result<std::vector<std::uint8_t>> finish(int width, int height, bool transparent);

private:
    void addHeader(const Rect& box, bool blend, int durationMs, std::size_t dataSize);

    std::vector<std::uint8_t> bytes_;
    std::size_t lastDuration_ = 0;  // where the last frame's duration lies in bytes_
    int frames_ = 0;
};

}  // namespace plaxon
