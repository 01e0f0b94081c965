#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/base/Status.h"

namespace plaxon {

// Run-length coding of 8-bit pictures as BMP and AVI files store them (BI_RLE8): pixel rows
// from the bottom, each row ended by an end-of-line mark and the picture by an end mark.

// Codes a picture of width × height indices (rows from the top).
std::vector<std::uint8_t> encodeRle8(std::span<const std::uint8_t> pixels, int width, int height);

// Draws coded data over `pixels` (width × height, rows from the top); pixels the data skips
// keep their values, as AVI delta frames expect. Any byte sequence is safe: data that would
// draw outside the picture or stops inside a code gives an error.
Status decodeRle8(std::span<const std::uint8_t> data, int width, int height,
                  std::vector<std::uint8_t>& pixels);

}  // namespace plaxon
