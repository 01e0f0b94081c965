// Writes the fuzz targets' seed corpora: a few tiny files per target, made by the project's own
// writers, byte by byte here, or (JPEG, WebP, palette PNG) by the tests' picture writers
// through the formats' own libraries. Run by scripts/fuzz.sh --make-seeds; the output is committed.
//
//     plaxon-fuzz-seeds fuzz/corpus

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/clips/AviWriter.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/gif/StillGif.h"
#include "core/image/BmpWriter.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "tests/support/PictureWriters.h"

namespace {

using namespace plaxon;
using Bytes = std::vector<std::uint8_t>;

// Creates the folders on the way, so main can name paths such as picture/ or avi/ without
// preparing them. A seed that already exists is replaced whole.
void put(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Most significant byte first, as PNG stores its numbers: 20 becomes 0, 0, 0, 20.
void be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The CRC that PNG chunks carry, worked out bit by bit over the bytes from `from` to the end. No
// table is needed for seeds this small.
std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            // When the low bit is 1, 0 - 1 wraps to all ones and the polynomial is applied; when
            // it is 0, the mask is 0 and the step is only a shift.
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

void pngChunk(Bytes& png, const char* type, const Bytes& data) {
    be32(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the chunk's type and data but not
    // its length.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(png, crc32(png, start));
}

// An RGB PNG whose image data is one stored (uncompressed) deflate block.
Bytes png(int width, int height) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 90), 200});
        }
    }
    Bytes header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    // Eight bits a sample, colour type 2 (RGB), then compression, filter and interlace methods,
    // all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    // Two bytes of zlib header, then the deflate block's first byte: 1 marks the last block, and
    // its type bits of 0 mean stored.
    Bytes zlib = {0x78, 0x01, 0x01};
    // A stored block's length has 16 bits, so the rows with their filter bytes must stay within
    // 65535 bytes. A 3 x 2 picture has 2 * (1 + 9) = 20.
    const auto length = static_cast<std::uint16_t>(raw.size());
    // The length and then its complement, both low byte first: 20 gives 0x14, 0x00, 0xeb, 0xff. A
    // decoder rejects the block if the two do not match.
    zlib.insert(zlib.end(),
                {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // Adler-32, which ends a zlib stream. It is taken over the uncompressed rows, not the block's
    // header, and is stored big-endian unlike the lengths above.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(zlib, (b << 16) | a);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", zlib);
    pngChunk(out, "IEND", {});
    return out;
}

Bytes ppm() {
    const std::string text = "P6 3 2 255\n";
    Bytes out(text.begin(), text.end());
    for (int i = 0; i < 6; ++i) {
        out.insert(out.end(), {static_cast<std::uint8_t>(i * 40), 128,
                               static_cast<std::uint8_t>(255 - i * 40)});
    }
    return out;
}

// Binary grey levels, 2 x 2.
Bytes pgm() {
    const std::string text = "P5\n2 2\n255\n";
    Bytes out(text.begin(), text.end());
    out.insert(out.end(), {0, 255, 120, 30});
    return out;
}

// Sixteen-bit samples, big-endian, 2 x 1.
Bytes ppm16() {
    const std::string text = "P6\n2 1\n65535\n";
    Bytes out(text.begin(), text.end());
    out.insert(out.end(), {0xff, 0xff, 0x12, 0x34, 0x00, 0x80, 0x00, 0x00, 0x80, 0x00, 0xff, 0x00});
    return out;
}

Bytes plainPgm() {
    const std::string text = "P2\n# plain\n3 2\n15\n0 5 10\n15 7 3\n";
    return Bytes(text.begin(), text.end());
}

// Least significant byte first, as BMP stores its numbers. A negative height passes through as
// two's complement: -3 becomes 0xfd, 0xff, 0xff, 0xff.
void le32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// A 4 x 3 BMP of the given header fields and pixel bytes; two palette entries for 8 and 4 bits.
Bytes bmp(int bits, std::uint32_t compression, std::int32_t height, const Bytes& pixels) {
    Bytes dib;
    le32(dib, 40);
    le32(dib, 4);
    le32(dib, static_cast<std::uint32_t>(height));
    dib.insert(dib.end(), {1, 0, static_cast<std::uint8_t>(bits), 0});
    le32(dib, compression);
    le32(dib, static_cast<std::uint32_t>(pixels.size()));
    le32(dib, 0);
    le32(dib, 0);
    le32(dib, bits <= 8 ? 2 : 0);
    le32(dib, 0);
    // Compression 3 takes its channel layout from three masks after the 40-byte header; these give
    // red 5 bits, green 6 and blue 5.
    if (compression == 3) {
        for (std::uint32_t mask : {0xf800U, 0x07e0U, 0x001fU}) {
            le32(dib, mask);
        }
    }
    if (bits <= 8) {
        // Palette entries are blue, green, red and a zero byte, so the first is RGB 10, 10, 200.
        dib.insert(dib.end(), {200, 10, 10, 0, 10, 200, 90, 0});
    }
    Bytes out = {'B', 'M'};
    le32(out, static_cast<std::uint32_t>(14 + dib.size() + pixels.size()));
    le32(out, 0);
    // Where the pixels start, past the 14-byte file header, the info header and any masks or
    // palette: 14 + 40 + 8 = 62 at 8 bits.
    le32(out, static_cast<std::uint32_t>(14 + dib.size()));
    out.insert(out.end(), dib.begin(), dib.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Runs, a literal, a jump and the end, at 8 or 4 bits a pixel.
Bytes rle(bool four) {
    // At 4 bits a run's byte holds two pixel indexes that alternate, so index 1 must stand in both
    // halves.
    const std::uint8_t one = four ? 0x11 : 1;
    // At 8 bits: a run of four 1s and end of line; four literal pixels 1, 0, 1, 1 and end of line;
    // a jump one pixel right, a run of two 1s and the end of the bitmap. The last row's first and
    // fourth pixels are never set.
    return {4, one, 0, 0, 0, 4, 1, 0, 1, 1, 0, 0, 0, 2, 1, 0, 2, one, 0, 1};
}

Bytes topDown24() {
    Bytes pixels;
    // Three rows of 4 * 3 = 12 bytes, already a multiple of four, so no padding is needed.
    for (int i = 0; i < 3 * 12; ++i) {
        pixels.push_back(static_cast<std::uint8_t>(i * 23));
    }
    return bmp(24, 0, -3, pixels);
}

Bytes bitFields16() {
    Bytes pixels;
    for (int i = 0; i < 3 * 8; ++i) {
        pixels.push_back(static_cast<std::uint8_t>(i * 41));
    }
    return bmp(16, 3, 3, pixels);
}

// An OS/2 core header, 2 x 2 at 24 bits.
Bytes os2Bmp() {
    Bytes out = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26, 0,  0,
                 0,   12,  0, 0, 0, 2, 0, 2, 0, 1, 0,  24, 0};
    // Two rows of 6 pixel bytes and 2 bytes of padding each, 16 in all.
    for (int i = 0; i < 16; ++i) {
        out.push_back(static_cast<std::uint8_t>(i * 16));
    }
    return out;
}

// One byte per channel of each pixel. The values step by 37 and wrap at 256, so the eighth byte is
// 259 - 256 = 3. The sizes passed here must match those given to the picture writer.
Bytes samples(int width, int height, int channels) {
    Bytes out;
    for (int i = 0; i < width * height * channels; ++i) {
        out.push_back(static_cast<std::uint8_t>(i * 37));
    }
    return out;
}

Bytes palettePng() {
    test::PngPicture p{
        3, 2, 3, 4, false, {0, 1, 2, 2, 1, 0}, {kBlack, kWhite, makeRgb(9, 99, 199)}};
    return test::encodePng(p);
}

Bytes grey16Png() {
    return test::encodePng({2, 2, 0, 16, true, {0, 0x1234, 0xff00, 0xffff}, {}});
}

BmpImage checker(int width, int height) {
    BmpImage image{width, height, {}, {kBlack, kWhite}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<std::uint8_t>((x + y) % 2));
        }
    }
    return image;
}

// The GIF writer saves to a path, so the picture goes through a file in `scratch`, which must
// exist already; the file is removed once read. A failed save returns no bytes.
Bytes gif(const std::filesystem::path& scratch) {
    Canvas canvas(4, 3, kWhite);
    canvas.setPen(makeRgb(200, 10, 10));
    canvas.drawLine({0, 0}, {4, 3});
    Image image = Image::fromCanvas(canvas);
    image.reduceTo8(false);
    image.setTransparentIndex(0);
    const std::filesystem::path path = scratch / "seed.gif";
    if (!saveStillGif(image, path.string())) {
        return {};
    }
    Bytes bytes = read(path);
    std::filesystem::remove(path);
    return bytes;
}

AviClip clip(int frames) {
    AviClip clip;
    clip.width = 4;
    clip.height = 3;
    for (int f = 0; f < frames; ++f) {
        AviFrame frame;
        frame.pixels.assign(12, 0);
        for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
            // Each frame shifts the three indexes by one: frame 0 starts 0, 1, 2 and frame 1
            // starts 1, 2, 0. Entry 1 of the palette changes too, its blue going 0, 50, 100, so a
            // clip of several frames has palette changes.
            frame.pixels[i] = static_cast<std::uint8_t>((i + static_cast<std::size_t>(f)) % 3);
        }
        frame.palette[0] = kBlack;
        frame.palette[1] = makeRgb(255, 0, static_cast<std::uint8_t>(f * 50));
        frame.palette[2] = kWhite;
        clip.frames.push_back(frame);
    }
    return clip;
}

// The pattern target's input: the bitmap, then geometry bytes read from the end (switches,
// columns, rows, border, table height, table width).
// Designs of every kind, with no pattern, each shape and a bitmap in turn; the picture and
// the bitmap are named beside the design, where the fuzzer writes them.
void putDesigns(const std::filesystem::path& folder) {
    const std::string patterns[] = {kRectanglePattern, kRoundRectPattern,
                                    (folder / "Dots.bmp").string()};
    std::size_t turn = 0;
    std::vector<AnimationKind> kinds = animationKinds();
    kinds.push_back(AnimationKind::None);
    for (const AnimationKind kind : kinds) {
        Design design = defaultDesign(kind);
        design.animation.picture = (folder / "tile.ppm").string();
        // The cloud kinds get a fixed seed, so this value in their files is the same on every run.
        if (kind == AnimationKind::BlinkingClouds || kind == AnimationKind::FlowingClouds)
            design.animation.seed = 7;
        // Remainders 0, 1 and 2 pick a pattern; 3 leaves the design without one, which also keeps
        // the index inside the array. The rectangle and the bitmap fall on even turns and ask for
        // a separate file, the rounded rectangle does not.
        if (turn % 4 != 3) {
            design.cellPattern = defaultCellPattern(patterns[turn % 4]);
            design.cellPattern->separateFile = turn % 2 == 0;
        }
        // Written as if saved as design.plaxon, the name DesignFuzzer passes to parseDesign; the
        // seed itself is stored under its kind's name.
        const std::string text = designText(design, (folder / "design.plaxon").string());
        const std::string name = kind == AnimationKind::None ? "none" : std::string(kindName(kind));
        put(folder / (name + ".plaxon"), Bytes(text.begin(), text.end()));
        ++turn;
    }
}

// FuzzedDataProvider maps each byte into its range, so a size is not the byte itself. With 1, 3,
// 2, 5, 40, 60 the width is -2 + 60 = 58, the height 38, the border 3, the rows 1 and the columns
// 2.
Bytes patternInput(Bytes bitmap, std::array<std::uint8_t, 6> geometry) {
    bitmap.insert(bitmap.end(), geometry.begin(), geometry.end());
    return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plaxon-fuzz-seeds CORPUS_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Must come before gif(root), which saves its scratch file there.
    std::filesystem::create_directories(root);

    const Bytes bmp1 = encodeBmp(checker(5, 3), 1).value();
    BmpImage eight = checker(3, 2);
    eight.palette = {makeRgb(10, 20, 30), makeRgb(200, 100, 50)};
    const Bytes bmp8 = encodeBmp(eight, 8).value();
    const Bytes gifBytes = gif(root);

    put(root / "picture/checker1.bmp", bmp1);
    put(root / "picture/two8.bmp", bmp8);
    put(root / "picture/line.gif", gifBytes);
    put(root / "picture/rgb.png", png(3, 2));
    put(root / "picture/rgb.ppm", ppm());
    put(root / "picture/gray.pgm", pgm());
    put(root / "picture/rgb16.ppm", ppm16());
    put(root / "picture/plain.pgm", plainPgm());
    put(root / "picture/top-down.bmp", topDown24());
    put(root / "picture/rle8.bmp", bmp(8, 1, 3, rle(false)));
    put(root / "picture/rle4.bmp", bmp(4, 2, 3, rle(true)));
    put(root / "picture/bitfields16.bmp", bitFields16());
    put(root / "picture/os2.bmp", os2Bmp());
    put(root / "picture/palette.png", palettePng());
    put(root / "picture/grey16-interlaced.png", grey16Png());
    put(root / "picture/baseline.jpg", test::encodeJpeg({5, 3, 3, false, samples(5, 3, 3)}));
    put(root / "picture/progressive.jpg", test::encodeJpeg({5, 3, 3, true, samples(5, 3, 3)}));
    put(root / "picture/cmyk.jpg", test::encodeJpeg({4, 2, 4, false, samples(4, 2, 4)}));
    put(root / "picture/lossless.webp", test::encodeWebp(3, 2, samples(3, 2, 4), -1));
    put(root / "picture/lossy.webp", test::encodeWebp(3, 2, samples(3, 2, 4), 50));

    // The first geometry byte holds the switches. With its low bit clear, as in two8-file and
    // jpeg, the target stops after the cell pattern file; with it set, a run that gets that far
    // goes on to the animation.
    put(root / "pattern/checker1", patternInput(bmp1, {1, 3, 2, 5, 40, 60}));
    put(root / "pattern/two8-file", patternInput(bmp8, {0, 2, 2, 0, 20, 30}));
    put(root / "pattern/rgb-png", patternInput(png(2, 2), {1, 1, 1, 9, 10, 10}));
    put(root / "pattern/rle8-bmp", patternInput(bmp(8, 1, 3, rle(false)), {1, 2, 3, 1, 30, 30}));
    put(root / "pattern/jpeg",
        patternInput(test::encodeJpeg({5, 3, 1, true, samples(5, 3, 1)}), {0, 2, 2, 2, 20, 20}));

    put(root / "avi/one-frame.avi", encodeAvi(clip(1)).value());
    put(root / "avi/palette-changes.avi", encodeAvi(clip(3)).value());

    putDesigns(root / "design_reader");

    // One seed for each entry of CliFuzzer's kKinds: 0 is no animation, 1 moving-stripes and so on
    // up to 5. The inputs grow from 25 to 65 bytes, leaving later ones more for options.
    for (int i = 0; i < 6; ++i) {
        Bytes bytes;
        for (int k = 0; k < 24 + 8 * i; ++k) {
            bytes.push_back(static_cast<std::uint8_t>((k * 37 + i * 11) % 256));
        }
        bytes.push_back(static_cast<std::uint8_t>(i));  // the kind, read first from the end
        put(root / ("cli/options-" + std::to_string(i)), bytes);
    }
    // Pictures for the WebP encoder: a few pixels, then pictures long enough to repeat.
    for (const int length : {16, 300, 3000}) {
        Bytes bytes;
        for (int k = 0; k < length; ++k) {
            // As 37 is odd, 256 steps in a row give 256 different bytes before the series repeats.
            // Adding the length starts each input elsewhere: at 16, 44 and 184.
            bytes.push_back(static_cast<std::uint8_t>((k * 37 + length) % 256));
        }
        put(root / ("webp_encoder/picture-" + std::to_string(length)), bytes);
    }
    return 0;
}
