#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"

namespace plaxon {

// A picture of palette indices, rows from the top, with its palette.
struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Rgb> palette;
};

// Writes uncompressed Windows bitmaps (BITMAPINFOHEADER, rows stored from the bottom) of 1 bit
// per pixel (a palette of at most 2 colours, indices 0 and 1) or 8 bits per pixel (at most 256
// colours). An error when an index has no colour, the sizes disagree or the depth is neither.
Result<std::vector<std::uint8_t>> encodeBmp(const BmpImage& image, int bitsPerPixel);

// Encodes the picture and writes it to `path`.
Status writeBmp(const std::string& path, const BmpImage& image, int bitsPerPixel);

}  // namespace plaxon
