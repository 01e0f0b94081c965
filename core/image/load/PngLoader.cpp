// PNG through libpng. libpng reports errors by longjmp, so the functions that call it hold no
// object with a destructor; their state lives in PngState, owned by the caller.

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PictureFile* file = nullptr;
    std::array<char, 256> message{};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    bool overLimit = false;  // libpng warns of the limit before it refuses the header
};

void noteError(PngState& state, const char* text) {
    std::snprintf(state.message.data(), state.message.size(), "%s", text);
}

void onError(png_structp png, png_const_charp text) {
    noteError(*static_cast<PngState*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp text) {
    if (std::strstr(text, "exceeds user limit") != nullptr) {
        static_cast<PngState*>(png_get_error_ptr(png))->overLimit = true;
    }
}

void onRead(png_structp png, png_bytep data, png_size_t count) {
    auto& state = *static_cast<PngState*>(png_get_io_ptr(png));
    if (state.file->read(data, count) != count) {
        // The reason is copied before the jump: no std::string may be left behind by it.
        noteError(state, state.file->shortReadReason().c_str());
        png_longjmp(png, 1);
    }
}

// Reads the header and sets every transform that turns the pixels into 8-bit RGB.
bool readHeader(PngState& state) {
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    png_read_info(state.png, state.info);
    state.width = png_get_image_width(state.png, state.info);
    state.height = png_get_image_height(state.png, state.info);
    const int type = png_get_color_type(state.png, state.info);
    png_set_scale_16(state.png);
    png_set_packing(state.png);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(state.png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(state.png);
        png_set_gray_to_rgb(state.png);
    }
    png_set_strip_alpha(state.png);
    state.passes = png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != static_cast<png_size_t>(state.width) * 3) {
        png_error(state.png, "unexpected row layout");
    }
    return true;
}

// Reads every pass into `out` through the RGB row buffer `row`, asking `context` between
// rows. An interlaced pass adds to the row so far, so that row is copied in first.
bool readRows(PngState& state, Rgb* out, png_bytep row, const DecodeContext& context,
              bool& stopped) {
    if (setjmp(png_jmpbuf(state.png))) {
        return false;
    }
    for (int pass = 0; pass < state.passes; ++pass) {
        for (png_uint_32 y = 0; y < state.height; ++y) {
            if (context.stopped()) {
                stopped = true;
                return false;
            }
            Rgb* colors = out + static_cast<std::size_t>(y) * state.width;
            if (pass > 0) {
                for (png_uint_32 x = 0; x < state.width; ++x) {
                    row[3 * x] = redOf(colors[x]);
                    row[3 * x + 1] = greenOf(colors[x]);
                    row[3 * x + 2] = blueOf(colors[x]);
                }
            }
            png_read_row(state.png, row, nullptr);
            for (png_uint_32 x = 0; x < state.width; ++x) {
                colors[x] = makeRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            }
        }
    }
    return true;
}

struct PngReader {
    PngState state;
    ~PngReader() { png_destroy_read_struct(&state.png, &state.info, nullptr); }
};

}  // namespace

Result<DecodedPicture> loadPng(PictureFile& file, const DecodeContext& context) {
    PngReader reader;
    PngState& state = reader.state;
    state.file = &file;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (state.png == nullptr) {
        return memoryError("there is not enough memory to read a PNG picture");
    }
    state.info = png_create_info_struct(state.png);
    if (state.info == nullptr) {
        return memoryError("there is not enough memory to read a PNG picture");
    }
    png_set_read_fn(state.png, &state, onRead);
    // Limits before the first chunk is read: libpng refuses a larger header itself, and a
    // flood of ancillary chunks or one huge chunk costs no memory.
    png_set_user_limits(state.png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_cache_max(state.png, 128);
    png_set_chunk_malloc_max(state.png, 8U << 20);
    if (!readHeader(state)) {
        if (state.overLimit) {
            return Error{"the picture is too large (more than " + std::to_string(kMaxPictureSide) +
                         " pixels a side)"};
        }
        return Error{std::string("not a readable PNG picture: ") + state.message.data()};
    }
    Result<DecodedPicture> picture = allocatePicture(context, state.width, state.height);
    if (!picture) {
        return picture;
    }
    std::vector<png_byte> row;
    try {
        row.resize(static_cast<std::size_t>(state.width) * 3);
    } catch (const std::bad_alloc&) {
        return memoryError("there is not enough memory to read this PNG picture");
    }
    bool stopped = false;
    if (!readRows(state, picture->colors.data(), row.data(), context, stopped)) {
        if (stopped) {
            return decodeStoppedError();
        }
        return Error{std::string("cannot decode the PNG picture: ") + state.message.data()};
    }
    return picture;
}

}  // namespace plaxon
