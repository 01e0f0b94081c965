#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Status.h"

struct WebPConfig;

namespace plaxon {

// A WebP file of `width` x `height` pixels in libwebp's 0xAARRGGBB form, rows `stride` apart.
// Unless `config` keeps them exact, the colours of transparent pixels may change.
Result<std::vector<std::uint8_t>> encodePicture(std::uint32_t* argb, int width, int height,
                                                std::size_t stride, const WebPConfig& config);

}  // namespace plaxon
