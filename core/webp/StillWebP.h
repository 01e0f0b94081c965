#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Status.h"

namespace plaxon {

// One lossless WebP picture of `width` x `height` pixels in libwebp's 0xAARRGGBB form, row by
// row, with every colour exact, the transparent pixels' too.
Result<std::vector<std::uint8_t>> encodeExactPicture(std::vector<std::uint32_t>& argb, int width,
                                                     int height);

}  // namespace plaxon
