#pragma once

#include <cstdint>

#include "core/base/Color.h"

namespace plaxon {

// libwebp takes pixels as 0xAARRGGBB words.
inline constexpr std::uint32_t kOpaqueArgb = 0xFF000000U;
inline constexpr std::uint32_t kClearArgb = 0;  // transparent black

// An opaque pixel of colour `c`; Rgb holds red in its low byte.
constexpr std::uint32_t opaqueArgb(Rgb c) {
    return kOpaqueArgb | ((c & 0xFFU) << 16) | (c & 0xFF00U) | ((c >> 16) & 0xFFU);
}

}  // namespace plaxon
