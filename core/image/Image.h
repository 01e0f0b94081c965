#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/image/load/DecodedPicture.h"

namespace plaxon {

class Canvas;
class Palette;

// A picture of 24 bits per pixel, or 8 or 1 bits per pixel with a palette. Rows are stored
// from the top; the mixes align images at their bottom-left corners as the generators expect.
class Image {
public:
    Image() = default;
    static Image fromCanvas(const Canvas& canvas);

    // A PNG, JPEG, GIF, WebP, BMP, PPM or PGM file as 24 bits (core/image/load). Pictures
    // over 16384 pixels a side or 256 MiB decoded are refused from their header. `keepGoing`,
    // when given, is asked often while the picture decodes; returning false stops it.
    // `sizeCheck`, when given, refuses from the header a picture too large for its use.
    static Result<Image> load(const std::string& path, const std::function<bool()>& keepGoing = {},
                              const PictureSizeCheck& sizeCheck = {});

    bool empty() const { return width_ == 0 || height_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bits_; }

    // The colour of a pixel whatever the depth; black outside the image.
    Rgb color(int x, int y) const;
    // Palette index of a pixel at 1 or 8 bits (0 at 24 bits or outside).
    int index(int x, int y) const;
    // 24 bits: the colours of row `y`. 1 or 8 bits: its palette indices, one byte each.
    const Rgb* colorRow(int y) const { return colors_.data() + offset(y); }
    const std::uint8_t* indexRow(int y) const { return indices_.data() + offset(y); }

    const std::vector<Rgb>& palette() const { return palette_; }
    // Ignored when the image has no such entry.
    void setPaletteColor(int index, Rgb color);

    std::optional<int> transparentIndex() const { return transparent_; }
    void setTransparentIndex(std::optional<int> index) { transparent_ = index; }

    void raiseTo24();
    // 8 bits against `palette`, with Floyd-Steinberg error diffusion when `dither` is set.
    void reduceTo8(const Palette& palette, bool dither);
    // 8 bits against a palette chosen from the image's own colours.
    void reduceTo8(bool dither);
    // 1 bit without dithering: dark pixels index 0 (black), light pixels index 1 (white).
    void reduceTo1();

    // Where `mask` is black the pixel becomes black (index 0 with a palette); elsewhere it
    // stays. The two are aligned at their bottom-left corners; only the overlap is mixed.
    void mixMask(const Image& mask);
    // Exclusive-or of the colours with `other`'s; the result has 24 bits. Rows are counted
    // from the bottom: pixel (x, y) meets `other`'s (x + offsetX, y + offsetY), and pixels
    // with no partner stay as they are.
    void mixXor(const Image& other, int offsetX, int offsetY);

private:
    std::size_t offset(int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    int bits_ = 24;
    std::vector<Rgb> colors_;            // 24 bits
    std::vector<std::uint8_t> indices_;  // 1 or 8 bits
    std::vector<Rgb> palette_;
    std::optional<int> transparent_;
};

}  // namespace plaxon
