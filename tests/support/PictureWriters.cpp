/*
 * Encodes pictures as PNG, JPEG, GIF or WebP in memory through the usual libraries. The PNG and
 * GIF encoders receive their output through append callbacks that reach the result by the
 * library's user pointer; the JPEG and WebP ones copy a buffer the library allocated and then free
 * it. No function returns an error: a failure ends the process, through check or the library's own
 * handler. repeatJpegScans works on finished JPEG bytes instead of pixels.
 */
#include "tests/support/PictureWriters.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdlib>
#include <memory>

namespace plaxon::test {

namespace {

// The pointer is the `out` that encodePng passed to png_set_write_fn. libpng calls this many
// times, so each call has to append.
void appendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Empty but needed: given a null flush function, libpng would fall back to one that treats the
// pointer as a FILE.
void flushPng(png_structp) {}

// A palette picture has one channel, the index; the default case is RGBA.
int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// One row of samples packed as the file stores them: big-endian at 16 bits, several to a
// byte below 8.
Bytes packRow(const PngPicture& p, int y) {
    const auto channels = static_cast<std::size_t>(channelsOf(p.colorType));
    const std::size_t count = static_cast<std::size_t>(p.width) * channels;
    // Samples lie interleaved with no gap between rows, so row y starts at y * count.
    const std::uint16_t* s = p.samples.data() + static_cast<std::size_t>(y) * count;
    Bytes row;
    if (p.bitDepth == 16) {
        for (std::size_t i = 0; i < count; ++i) {
            row.push_back(static_cast<std::uint8_t>(s[i] >> 8));
            row.push_back(static_cast<std::uint8_t>(s[i]));
        }
        return row;
    }
    const int perByte = 8 / p.bitDepth;
    // Rounded up to whole bytes: 10 samples of 1 bit take (10 + 7) / 8 = 2.
    row.assign((count + static_cast<std::size_t>(perByte) - 1) / static_cast<std::size_t>(perByte),
               0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto slot = static_cast<int>(i % static_cast<std::size_t>(perByte));
        // The first sample takes the highest bits: at 2 bits, slot 0 shifts by 6 and slot 1 by 4.
        // A sample too large for the bit depth would spill into its neighbour. At 8 bits the shift
        // is 0.
        const int shift = 8 - p.bitDepth * (slot + 1);
        row[i / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(s[i] << shift);
    }
    return row;
}

int appendGif(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    // giflib takes any other count as a failed write.
    return size;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "test picture writer failed: %s\n", what);
        std::abort();
    }
}

}  // namespace

Bytes encodePng(const PngPicture& p) {
    Bytes out;
    // No jump buffer is set: an error in libpng aborts.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendPng, flushPng);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 p.bitDepth, p.colorType, p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const Rgb c : p.palette) {
        palette.push_back({redOf(c), greenOf(c), blueOf(c)});
    }
    // The palette has to be set before png_write_info, which writes it. Pictures without one skip
    // the call.
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(png, info);
    std::vector<Bytes> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < p.height; ++y) {
        rows.push_back(packRow(p, y));
    }
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    // Goes through all the Adam7 passes by itself when interlacing is on, so the rows have to stay
    // in place until it returns.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeJpeg(const JpegPicture& p) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // an error exits: the input is always valid
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as it grows; `buffer` and `size` are final
    // only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = p.components;
    info.in_color_space = p.components == 1   ? JCS_GRAYSCALE
                          : p.components == 3 ? JCS_RGB
                                              : JCS_CMYK;
    // Derives its settings from in_color_space, so that comes first, and overwrites quality,
    // sampling and progression, so those come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Full-size colour: flat blocks of colour come back close to what was written.
    for (int c = 0; c < info.num_components; ++c) {
        // The default for colour pictures halves the chroma resolution, which would smear the
        // edges between blocks.
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (p.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride =
        static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.components);
    while (info.next_scanline < info.image_height) {
        // libjpeg wants a non-const row but only reads it. Each write advances next_scanline,
        // which ends the loop.
        JSAMPROW row = const_cast<JSAMPLE*>(p.samples.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Gives a JPEG whose scan data occurs `times` times over behind a single set of headers. The input
// must end with the two-byte end marker; with `times` at 0 only the headers and that marker
// remain.
Bytes repeatJpegScans(const Bytes& jpeg, int times) {
    // Skips the two-byte start marker, which carries no length.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xff && jpeg[at + 1] != 0xda) {
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        // The walk stops at 0xda, the start of the first scan.
        at += 2 + static_cast<std::size_t>((jpeg[at + 2] << 8) | jpeg[at + 3]);
    }
    check(at + 2 < jpeg.size(), "no scan in the JPEG file");
    Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at));
    for (int i = 0; i < times; ++i) {
        // Copies from the first scan up to the end marker. In a progressive file that takes in all
        // its scans and the tables between them.
        out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end() - 2);
    }
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

Bytes encodeGif(const GifPicture& p) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendGif, &error);
    check(gif != nullptr, "EGifOpen");
    std::vector<GifColorType> colors;
    for (const Rgb c : p.palette) {
        colors.push_back({redOf(c), greenOf(c), blueOf(c)});
    }
    // giflib accepts only a power of two from 2 to 256 colours; any other palette size gives null
    // and aborts.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    check(map != nullptr, "GifMakeMapObject");
    // Has to precede the screen descriptor, since the version is written along with it.
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, p.width, p.height, 8, 0, map) == GIF_OK, "screen");
    // A negative index means no transparency. The control block applies to the image that follows,
    // so it is written first.
    if (p.transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = p.transparentIndex;
        GifByteType block[4] = {};
        EGifGCBToExtension(&control, block);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK, "control");
    }
    check(EGifPutImageDesc(gif, 0, 0, p.width, p.height, p.interlaced, nullptr) == GIF_OK, "image");
    std::vector<int> order;
    if (p.interlaced) {
        // giflib writes lines in the order they arrive, so the four interlace passes are made
        // here: a height of 10 gives rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = start; y < p.height; y += step) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < p.height; ++y) {
            order.push_back(y);
        }
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(p.width));
    for (const int y : order) {
        for (int x = 0; x < p.width; ++x) {
            line[static_cast<std::size_t>(x)] =
                p.indices[static_cast<std::size_t>(y * p.width + x)];
        }
        check(EGifPutLine(gif, line.data(), p.width) == GIF_OK, "line");
    }
    // Writes the trailer and frees `gif`, so `out` is complete only now. giflib made its own copy
    // of the colour map, which leaves `map` to be freed here.
    check(EGifCloseFile(gif, &error) == GIF_OK, "close");
    GifFreeMapObject(map);
    return out;
}

// A negative quality selects lossless coding; otherwise it is the lossy quality from 0 to 100.
// Rows are width * 4 bytes apart, without padding.
Bytes encodeWebp(int width, int height, const std::vector<std::uint8_t>& rgba, float quality) {
    std::uint8_t* data = nullptr;
    const std::size_t size =
        quality < 0 ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &data)
                    : WebPEncodeRGBA(rgba.data(), width, height, width * 4, quality, &data);
    check(size > 0, "WebP encoding");
    Bytes out(data, data + size);
    WebPFree(data);
    return out;
}

}  // namespace plaxon::test
