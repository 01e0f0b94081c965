#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Color.h"

namespace plaxon::test {

using Bytes = std::vector<std::uint8_t>;

// Picture files made with the formats' own libraries, for the loaders to read back. A failure
// in a library aborts: the pictures asked for here are always valid.

struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = 2;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint16_t> samples;  // per pixel, per channel, rows from the top
    std::vector<Rgb> palette;
};
Bytes encodePng(const PngPicture& picture);

struct JpegPicture {
    int width = 0;
    int height = 0;
    int components = 3;  // 1 grey, 3 RGB, 4 CMYK stored inverted as Adobe's programs do
    bool progressive = false;
    std::vector<std::uint8_t> samples;
};
Bytes encodeJpeg(const JpegPicture& picture);
// The file with its scans (everything from the first scan to the end marker) repeated.
Bytes repeatJpegScans(const Bytes& jpeg, int times);

struct GifPicture {
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int transparentIndex = -1;
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> palette;  // a power of two entries
};
Bytes encodeGif(const GifPicture& picture);

// Lossless when `quality` is negative; RGBA samples (alpha kept in the file).
Bytes encodeWebp(int width, int height, const std::vector<std::uint8_t>& rgba, float quality);

}  // namespace plaxon::test
