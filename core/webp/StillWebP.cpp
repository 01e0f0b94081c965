#include "core/webp/StillWebP.h"

#include <webp/encode.h>

#include "core/webp/PictureEncoder.h"

namespace plaxon {

Result<std::vector<std::uint8_t>> encodeExactPicture(std::vector<std::uint32_t>& argb, int width,
                                                     int height) {
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    config.lossless = 1;
    config.exact = 1;
    return encodePicture(argb.data(), width, height, static_cast<std::size_t>(width), config);
}

}  // namespace plaxon
