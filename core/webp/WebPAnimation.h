#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Status.h"
#include "core/webp/WebPOptions.h"

struct WebPAnimEncoder;

namespace plaxon {

class Canvas;

// One looping animated WebP built frame by frame on libwebp's animation encoder. It keeps the
// previous frame and the encoded output, never the frames themselves.
class WebPAnimation {
public:
    static Result<WebPAnimation> open(int width, int height, const WebPOptions& options);

    WebPAnimation(WebPAnimation&&) noexcept;
    WebPAnimation& operator=(WebPAnimation&&) noexcept;
    ~WebPAnimation();

    // Adds `frame`, shown for `durationMs`. `keep` (empty, or one byte a pixel) is 0 where a
    // pixel is cut away: it becomes fully transparent.
    Status add(const Canvas& frame, const std::vector<std::uint8_t>& keep, int durationMs);

    // The whole file.
    Result<std::vector<std::uint8_t>> finish();

private:
    struct EncoderDeleter {
        void operator()(WebPAnimEncoder* encoder) const;
    };
    struct Settings;

    WebPAnimation(std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder,
                  std::unique_ptr<Settings> settings);
    Error failure(const char* what) const;

    std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder_;
    std::unique_ptr<Settings> settings_;
    int timestampMs_ = 0;
};

}  // namespace plaxon
