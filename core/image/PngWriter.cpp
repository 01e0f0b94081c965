// libpng reports errors by longjmp, so the function that calls it holds no object with a
// destructor across the jump; the buffers live in PngOutput, owned by the caller.

#include "core/image/PngWriter.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <utility>

#include "core/image/Canvas.h"

namespace plaxon {

namespace {

struct PngOutput {
    std::vector<std::uint8_t> bytes;
    std::vector<png_byte> row;
    std::array<char, 256> message{};
};

void onError(png_structp png, png_const_charp text) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output->message.data(), output->message.size(), "%s", text);
    png_longjmp(png, 1);
}

void onWarning(png_structp /*png*/, png_const_charp /*text*/) {}

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    output->bytes.insert(output->bytes.end(), data, data + length);
}

void onFlush(png_structp /*png*/) {}

// False when libpng gave up; the reason is in `output.message`.
bool writeRows(png_structp png, png_infop info, const Canvas& canvas, PngOutput& output) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &output, onWrite, onFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb* pixels = canvas.row(y);
        png_byte* out = output.row.data();
        for (int x = 0; x < canvas.width(); ++x) {
            *out++ = redOf(pixels[x]);
            *out++ = greenOf(pixels[x]);
            *out++ = blueOf(pixels[x]);
        }
        png_write_row(png, output.row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const Canvas& canvas) {
    PngOutput output;
    output.row.resize(static_cast<std::size_t>(canvas.width()) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, onError, onWarning);
    if (png == nullptr) {
        return Error{"Cannot start the PNG encoder"};
    }
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && writeRows(png, info, canvas, output);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        return Error{std::string("Cannot encode the PNG picture: ") + output.message.data()};
    }
    return std::move(output.bytes);
}

}  // namespace plaxon
