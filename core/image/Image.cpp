#include "core/image/Image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "core/files/AtomicFile.h"
#include "core/gif/GifWriter.h"
#include "core/image/Canvas.h"
#include "core/image/Palette.h"

namespace plaxon {

namespace {

constexpr int kMaxPictureSide = 16384;
constexpr std::uint64_t kMaxPictureBytes = 256ULL << 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool isPnmSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// stb_image reads the numbers of a PNM header into an int without a bound, so a number of more
// than nine digits overflows there, and it reads 16-bit samples in the wrong byte order and
// past its buffer. Such headers (and one too long to check) are refused first. Spaces and
// comments are skipped as stb_image skips them.
bool pnmHeaderFits(std::FILE* file) {
    std::array<char, 4096> head{};
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    std::rewind(file);
    if (got < 2 || head[0] != 'P' || (head[1] != '5' && head[1] != '6')) {
        return true;
    }
    const bool whole = got < head.size();
    std::size_t at = 2;
    for (int number = 0; number < 3; ++number) {
        while (at < got && (isPnmSpace(head[at]) || head[at] == '#')) {
            if (head[at] == '#') {
                while (at < got && head[at] != '\n' && head[at] != '\r') {
                    ++at;
                }
            } else {
                ++at;
            }
        }
        std::size_t digits = 0;
        long value = 0;
        while (at < got && head[at] >= '0' && head[at] <= '9' && digits <= 9) {
            value = value * 10 + (head[at] - '0');
            ++at;
            ++digits;
        }
        if (digits > 9 || (at == got && !whole)) {
            return false;
        }
        if (number == 2 && value > 255) {
            return false;  // the largest sample value: more than 8 bits
        }
    }
    return true;
}

bool isDark(Rgb c) {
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

Result<Image> Image::load(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Error{"Cannot open " + path};
    }
    if (!pnmHeaderFits(file.get())) {
        return Error{"Cannot read " + path +
                     ": a PNM picture needs a header of plain numbers and 8-bit samples"};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_file(file.get(), &width, &height, &channels) == 0) {
        return Error{"Cannot read " + path + ": " + stbi_failure_reason()};
    }
    // Refuse what cannot be held before decoding a single pixel.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
    if (width > kMaxPictureSide || height > kMaxPictureSide || bytes > kMaxPictureBytes) {
        return Error{"The picture " + path + " is too large (" + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels; at most " +
                     std::to_string(kMaxPictureSide) + " a side and 256 MiB decoded)"};
    }
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_file(file.get(), &width, &height, &channels, 3));
    if (!pixels || width <= 0 || height <= 0) {
        return Error{"Cannot read " + path + ": " + stbi_failure_reason()};
    }
    Image image;
    image.width_ = width;
    image.height_ = height;
    image.colors_.resize(image.offset(height));
    const stbi_uc* in = pixels.get();
    for (Rgb& c : image.colors_) {
        c = makeRgb(in[0], in[1], in[2]);
        in += 3;
    }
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
    transparent_.reset();
}

void Image::reduceTo8(const Palette& palette, bool dither) {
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
                indices_[i] = 0;
            }
        }
    }
}

void Image::mixXor(const Image& other, int offsetX, int offsetY) {
    raiseTo24();
    for (int y = 0; y < height_; ++y) {
        // Rows from the bottom: this image's row (height - 1 - y) from the bottom.
        const long long fromBottom = static_cast<long long>(height_) - 1 - y + offsetY;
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

Status Image::saveGif(const std::string& path) const {
    Result<AtomicFile> file = writeGifTemporary(path);
    if (!file) {
        return file.status();
    }
    return file->commit();
}

Result<AtomicFile> Image::writeGifTemporary(const std::string& path) const {
    if (empty()) {
        return Error{"Cannot write " + path + ": the picture is empty"};
    }
    if (bits_ == 24) {
        Image reduced = *this;
        reduced.reduceTo8(false);
        return reduced.writeGifTemporary(path);
    }
    Result<AtomicFile> file = AtomicFile::create(path);
    if (!file) {
        return file;
    }
    Result<int> fd = file->duplicateDescriptor();
    if (!fd) {
        return Error{fd.message()};
    }
    GifSettings settings;
    settings.width = width_;
    settings.height = height_;
    settings.path = path;
    std::size_t size = 2;
    while (size < palette_.size()) {
        size *= 2;
    }
    settings.colors = palette_;
    settings.colors.resize(size, kBlack);
    settings.looping = false;
    Result<GifWriter> writer = GifWriter::open(fd.value(), settings);
    if (!writer) {
        return Error{writer.message()};
    }
    if (Status s = writer->writeStill(indices_.data(), width_, height_, transparent_); !s) {
        return Error{s.message()};
    }
    if (Status s = writer->close(); !s) {
        return Error{s.message()};
    }
    return file;
}

}  // namespace plaxon
