#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Status.h"
#include "core/webp/WebPOptions.h"

namespace plaxon {

class Canvas;

// One looping animated WebP built frame by frame. Each frame after the first holds only the
// box of pixels that changed, and a box whose pixels were encoded before takes that encoding
// again. It keeps the frame on screen, the new one and the last frame's encoding, never all
// frames: the others go to the file as they come.
class WebPAnimation {
public:
    // Writes to `out`, a new file open for writing at its start whose descriptor reads it too;
    // errors name `path`.
    static Result<WebPAnimation> open(int width, int height, const WebPOptions& options,
                                      std::FILE* out, const std::string& path);

    WebPAnimation(WebPAnimation&&) noexcept;
    WebPAnimation& operator=(WebPAnimation&&) noexcept;
    ~WebPAnimation();

    // Adds `frame`, shown for `durationMs`. `keep` (empty, or one byte a pixel) is 0 where a
    // pixel is cut away: it becomes fully transparent.
    Status add(const Canvas& frame, const std::vector<std::uint8_t>& keep, int durationMs);

    // Completes the file: a still picture when only one frame was added.
    Status finish();

private:
    struct State;
    explicit WebPAnimation(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace plaxon
