/*
 * Holds a picture either as 24-bit colours or as palette indices, and converts between the two.
 * bits_ tells which vector is in use: a conversion fills the new one from the old, then drops the
 * old and changes bits_. Masks and XOR sources are read through color(), which hides their depth.
 * Reducing to 8 bits passes through 24 bits, while reducing to 1 bit reads either form directly.
 */
#include "core/image/Image.h"

#include <algorithm>
#include <array>

#include "core/image/Canvas.h"
#include "core/image/Palette.h"
#include "core/image/load/PictureLoad.h"

namespace plaxon {

namespace {

bool isDark(Rgb c) {
    // The weights add up to 1000, so a grey is dark below 128: 127 gives 127000, under 128000.
    // Pure green gives 149685 and is light; pure red gives 76245 and is dark.
    return 299 * redOf(c) + 587 * greenOf(c) + 114 * blueOf(c) < 128 * 1000;
}

}  // namespace

Image Image::fromCanvas(const Canvas& canvas) {
    Image image;
    if (canvas.empty()) {
        return image;
    }
    image.width_ = canvas.width();
    image.height_ = canvas.height();
    image.bits_ = 24;
    const Rgb* first = canvas.row(0);
    image.colors_.assign(first, first + image.offset(image.height_));
    return image;
}

Result<Image> Image::load(const std::string& path, const std::function<bool()>& keepGoing,
                          const PictureSizeCheck& sizeCheck) {
    Result<DecodedPicture> picture = loadPicture(path, keepGoing, 0, sizeCheck);
    if (!picture) {
        return picture.error();
    }
    Image image;
    image.width_ = picture->width;
    image.height_ = picture->height;
    image.colors_ = std::move(picture->colors);
    return image;
}

Rgb Image::color(int x, int y) const {
    if (!inside(x, y)) {
        return kBlack;
    }
    if (bits_ == 24) {
        return colors_[offset(y) + static_cast<std::size_t>(x)];
    }
    const std::uint8_t i = indices_[offset(y) + static_cast<std::size_t>(x)];
    return i < palette_.size() ? palette_[i] : kBlack;
}

// The 0 returned outside the picture or at 24 bits cannot be told from a real index 0.
int Image::index(int x, int y) const {
    if (!inside(x, y) || bits_ == 24) {
        return 0;
    }
    return indices_[offset(y) + static_cast<std::size_t>(x)];
}

void Image::setPaletteColor(int index, Rgb color) {
    if (index >= 0 && static_cast<std::size_t>(index) < palette_.size()) {
        palette_[static_cast<std::size_t>(index)] = color;
    }
}

void Image::raiseTo24() {
    if (bits_ == 24) {
        return;
    }
    colors_.resize(indices_.size());
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        const std::uint8_t index = indices_[i];
        colors_[i] = index < palette_.size() ? palette_[index] : kBlack;
    }
    indices_ = {};
    palette_.clear();
    bits_ = 24;
    // A transparent index means nothing once the indices are gone. A picture already at 24 bits
    // returns earlier and keeps the value.
    transparent_.reset();
}

void Image::reduceTo8(const Palette& palette, bool dither) {
    // An indexed picture is first expanded through its old palette, so the new one is matched
    // against colours and not against old indices.
    raiseTo24();
    indices_.resize(colors_.size());
    if (!empty()) {
        PaletteMapper(palette).map(colors_.data(), width_, height_, dither, indices_.data());
    }
    colors_ = {};
    palette_ = palette.entries();
    bits_ = 8;
}

void Image::reduceTo8(bool dither) {
    raiseTo24();
    PaletteBuilder builder;
    // If adding the pixels or building fails, a default Palette is used. Dithering is skipped when
    // the builder reports an exact palette.
    Result<Palette> palette = Palette();
    if (builder.add(colors_.data(), width_, height_)) {
        palette = builder.build();
    }
    reduceTo8(palette ? palette.value() : Palette(), dither && !builder.exact());
}

void Image::reduceTo1() {
    if (bits_ == 1) {
        return;
    }
    std::vector<std::uint8_t> bits(offset(height_));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const Rgb c = bits_ == 24                     ? colors_[i]
                      : indices_[i] < palette_.size() ? palette_[indices_[i]]
                                                      : kBlack;
        // These values are positions in the black and white palette_ set below.
        bits[i] = isDark(c) ? 0 : 1;
    }
    indices_ = std::move(bits);
    colors_ = {};
    palette_ = {kBlack, kWhite};
    bits_ = 1;
    transparent_.reset();
}

void Image::mixMask(const Image& mask) {
    const int w = std::min(width_, mask.width_);
    const int h = std::min(height_, mask.height_);
    // Bottom rows meet: row y here is row y + (mask height - height) of the mask.
    for (int y = 0; y < height_; ++y) {
        // With heights 10 here and 6 in the mask, my is y - 4: rows 0 to 3 are left alone, and row
        // 9 meets mask row 5.
        const int my = y + mask.height_ - height_;
        if (my < 0 || my >= mask.height_ || h == 0) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            if (mask.color(x, my) != kBlack) {
                continue;
            }
            const std::size_t i = offset(y) + static_cast<std::size_t>(x);
            if (bits_ == 24) {
                colors_[i] = kBlack;
            } else {
                // An indexed picture gets index 0, whatever colour its palette holds there.
                indices_[i] = 0;
            }
        }
    }
}

void Image::mixXor(const Image& other, int offsetX, int offsetY) {
    // XOR works on colour values, so an indexed picture becomes 24-bit, even if the two never
    // overlap.
    raiseTo24();
    for (int y = 0; y < height_; ++y) {
        // Rows from the bottom: this image's row (height - 1 - y) from the bottom.
        const long long fromBottom = static_cast<long long>(height_) - 1 - y + offsetY;
        // A positive offsetY reads further up the other image: with heights 10 and 6 and offsetY
        // 2, row 9 is 2 from the bottom and reads row 3.
        const long long oy = static_cast<long long>(other.height_) - 1 - fromBottom;
        if (oy < 0 || oy >= other.height_) {
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const long long ox = static_cast<long long>(x) + offsetX;
            if (ox < 0 || ox >= other.width_) {
                continue;
            }
            colors_[offset(y) + static_cast<std::size_t>(x)] ^=
                other.color(static_cast<int>(ox), static_cast<int>(oy));
        }
    }
}

}  // namespace plaxon
