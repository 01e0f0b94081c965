// Every format and variant the loaders read, decoded to the pixels that were written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "core/image/Image.h"
#include "tests/core/image/PictureSamples.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::Bytes;
using test::colorAt;
using test::greyAt;
using test::halvesAt;
using test::kSide;
using test::quadrant;
using test::quadrantColors;

using ColorAt = std::function<Rgb(int x, int y)>;

void le16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(Bytes& out, std::uint32_t v) {
    le16(out, v & 0xffffU);
    le16(out, v >> 16);
}

// ---- PNG, JPEG, GIF and WebP through their libraries' encoders

test::PngPicture pngOf(int colorType, int bitDepth,
                       const std::function<std::vector<int>(int, int)>& samples) {
    test::PngPicture p{kSide, kSide, colorType, bitDepth, false, {}, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            for (const int s : samples(x, y)) {
                p.samples.push_back(static_cast<std::uint16_t>(s));
            }
        }
    }
    return p;
}

std::vector<int> rgbSamples(int x, int y, int scale) {
    const Rgb c = colorAt(x, y);
    return {redOf(c) * scale, greenOf(c) * scale, blueOf(c) * scale};
}

Bytes pngRgb(int bitDepth, bool alpha, bool interlaced) {
    const int scale = bitDepth == 16 ? 257 : 1;
    test::PngPicture p = pngOf(alpha ? 6 : 2, bitDepth, [&](int x, int y) {
        std::vector<int> s = rgbSamples(x, y, scale);
        if (alpha) {
            s.push_back(quadrant(x, y) == 1 ? 0 : 128 * scale);  // dropped, colours kept
        }
        return s;
    });
    p.interlaced = interlaced;
    return test::encodePng(p);
}

Bytes pngGrey(int bitDepth, bool alpha) {
    return test::encodePng(pngOf(alpha ? 4 : 0, bitDepth, [&](int x, int y) {
        const int q = quadrant(x, y);
        std::vector<int> s = {bitDepth == 2 ? q : bitDepth == 16 ? 85 * q * 257 : 85 * q};
        if (alpha) {
            s.push_back(q == 2 ? 0 : 255);
        }
        return s;
    }));
}

Bytes pngPalette(int bitDepth) {
    test::PngPicture p =
        pngOf(3, bitDepth, [](int x, int y) { return std::vector{quadrant(x, y)}; });
    p.palette = quadrantColors();
    return test::encodePng(p);
}

Bytes jpeg(int components, bool progressive) {
    test::JpegPicture p{kSide, kSide, components, progressive, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = colorAt(x, y);
            if (components == 1) {
                p.samples.push_back(redOf(greyAt(x, y)));
            } else {
                p.samples.insert(p.samples.end(), {redOf(c), greenOf(c), blueOf(c)});
            }
            if (components == 4) {
                p.samples.push_back(255);  // stored inverted: no black ink
            }
        }
    }
    return test::encodeJpeg(p);
}

Bytes gif(bool interlaced, int transparentIndex) {
    test::GifPicture p{kSide, kSide, interlaced, transparentIndex, {}, quadrantColors()};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            p.indices.push_back(static_cast<std::uint8_t>(quadrant(x, y)));
        }
    }
    return test::encodeGif(p);
}

Bytes webp(std::uint8_t alpha, float quality, const ColorAt& color) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = color(x, y);
            rgba.insert(rgba.end(), {redOf(c), greenOf(c), blueOf(c), alpha});
        }
    }
    return test::encodeWebp(kSide, kSide, rgba, quality);
}

// ---- BMP, byte by byte

struct BmpLayout {
    std::uint32_t headerSize = 40;
    int bits = 24;
    std::uint32_t compression = 0;
    bool topDown = false;
    std::vector<Rgb> palette;
    std::vector<std::uint32_t> masks;
};

Bytes bmpFile(const BmpLayout& layout, const Bytes& pixels) {
    Bytes dib;
    if (layout.headerSize == 12) {
        le32(dib, 12);
        le16(dib, kSide);
        le16(dib, kSide);
        le16(dib, 1);
        le16(dib, static_cast<std::uint32_t>(layout.bits));
    } else {
        le32(dib, layout.headerSize);
        le32(dib, kSide);
        le32(dib, static_cast<std::uint32_t>(layout.topDown ? -kSide : kSide));
        le16(dib, 1);
        le16(dib, static_cast<std::uint32_t>(layout.bits));
        le32(dib, layout.compression);
        le32(dib, static_cast<std::uint32_t>(pixels.size()));
        le32(dib, 2835);
        le32(dib, 2835);
        le32(dib, static_cast<std::uint32_t>(layout.palette.size()));
        le32(dib, 0);
        if (layout.headerSize > 40) {
            for (const std::uint32_t m : layout.masks) {
                le32(dib, m);
            }
        }
        dib.resize(layout.headerSize, 0);
        if (layout.headerSize == 40) {
            for (const std::uint32_t m : layout.masks) {
                le32(dib, m);
            }
        }
    }
    for (const Rgb c : layout.palette) {
        dib.insert(dib.end(), {blueOf(c), greenOf(c), redOf(c)});
        if (layout.headerSize != 12) {
            dib.push_back(0);
        }
    }
    Bytes out = {'B', 'M'};
    le32(out, static_cast<std::uint32_t>(14 + dib.size() + pixels.size()));
    le32(out, 0);
    le32(out, static_cast<std::uint32_t>(14 + dib.size()));
    out.insert(out.end(), dib.begin(), dib.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Rows in file order, each pixel's `value` packed at `bits` (several to a byte below 8,
// little-endian bytes above), padded to four bytes.
Bytes bmpRows(int bits, bool topDown, const std::function<std::uint32_t(int, int)>& value) {
    Bytes out;
    for (int r = 0; r < kSide; ++r) {
        const int y = topDown ? r : kSide - 1 - r;
        Bytes row;
        if (bits < 8) {
            row.assign(static_cast<std::size_t>((kSide * bits + 7) / 8), 0);
            for (int x = 0; x < kSide; ++x) {
                const int bit = x * bits;
                row[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(value(x, y) << (8 - bits - bit % 8));
            }
        } else {
            for (int x = 0; x < kSide; ++x) {
                for (int b = 0; b < bits / 8; ++b) {
                    row.push_back(static_cast<std::uint8_t>(value(x, y) >> (8 * b)));
                }
            }
        }
        row.resize((row.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::uint32_t bgr(int x, int y) {
    const Rgb c = colorAt(x, y);
    return std::uint32_t{blueOf(c)} | (std::uint32_t{greenOf(c)} << 8) |
           (std::uint32_t{redOf(c)} << 16);
}

std::uint32_t index(int x, int y) {
    return static_cast<std::uint32_t>(quadrant(x, y));
}

// A colour through `bits` bits a channel and back, as a bit-field BMP holds it.
Rgb narrowed(Rgb c, int redBits, int greenBits, int blueBits) {
    const auto cut = [](std::uint8_t v, int bits) {
        const int top = (1 << bits) - 1;
        return static_cast<std::uint8_t>((v >> (8 - bits)) * 255 / top);
    };
    return makeRgb(cut(redOf(c), redBits), cut(greenOf(c), greenBits), cut(blueOf(c), blueBits));
}

std::uint32_t packed(int x, int y, int redBits, int greenBits, int blueBits) {
    const Rgb c = colorAt(x, y);
    return (static_cast<std::uint32_t>(redOf(c) >> (8 - redBits)) << (greenBits + blueBits)) |
           (static_cast<std::uint32_t>(greenOf(c) >> (8 - greenBits)) << blueBits) |
           static_cast<std::uint32_t>(blueOf(c) >> (8 - blueBits));
}

// Run-length rows: even rows two runs, odd rows literal indices then a run; then the end.
Bytes rle(bool four) {
    Bytes out;
    for (int r = 0; r < kSide; ++r) {
        const int y = kSide - 1 - r;
        const auto left = static_cast<std::uint8_t>(quadrant(0, y));
        const auto right = static_cast<std::uint8_t>(quadrant(kSide - 1, y));
        const auto byte = [&](std::uint8_t i) {
            return four ? static_cast<std::uint8_t>(i << 4 | i) : i;
        };
        if (r % 2 == 0) {
            out.insert(out.end(), {8, byte(left)});
        } else {
            out.insert(out.end(), {0, 8});
            out.insert(out.end(), four ? 4 : 8, byte(left));
        }
        out.insert(out.end(), {8, byte(right), 0, 0});
    }
    out.insert(out.end(), {0, 1});
    return out;
}

Bytes bmp(BmpLayout layout, const std::function<std::uint32_t(int, int)>& value) {
    const Bytes pixels = bmpRows(layout.bits, layout.topDown, value);
    return bmpFile(layout, pixels);
}

// ---- PPM and PGM

Bytes pnm(const std::string& header, int samplesPerPixel, int bytesPerSample,
          const std::function<std::vector<int>(int, int)>& samples) {
    Bytes out = test::text(header);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::vector<int> s = samples(x, y);
            for (int k = 0; k < samplesPerPixel; ++k) {
                const int v = s[static_cast<std::size_t>(k)];
                if (bytesPerSample == 0) {
                    const std::string number = std::to_string(v) + (x % 5 == 4 ? "\n" : " ");
                    out.insert(out.end(), number.begin(), number.end());
                } else if (bytesPerSample == 2) {
                    out.insert(out.end(),
                               {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
                } else {
                    out.push_back(static_cast<std::uint8_t>(v));
                }
            }
        }
    }
    return out;
}

std::vector<int> greyLevel(int x, int y, int scale) {
    return {85 * quadrant(x, y) * scale};
}

// ---- the table

struct DecodeCase {
    const char* name;
    std::function<Bytes()> make;
    ColorAt expected;
    int tolerance = 0;  // per channel, for the lossy formats
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DecodeCase> decodeCases() {
    const auto rgb = [](int scale) {
        return [scale](int x, int y) { return rgbSamples(x, y, scale); };
    };
    const std::vector<Rgb> two = {quadrantColors()[0], quadrantColors()[1]};
    const auto transparentBlack = [](int x, int y) {
        return quadrant(x, y) == 3 ? kBlack : colorAt(x, y);
    };
    return {
        {"PngRgb8", [] { return pngRgb(8, false, false); }, colorAt},
        {"PngRgb16", [] { return pngRgb(16, false, false); }, colorAt},
        {"PngRgba8AlphaDropped", [] { return pngRgb(8, true, false); }, colorAt},
        {"PngRgba16AlphaDropped", [] { return pngRgb(16, true, false); }, colorAt},
        {"PngInterlaced", [] { return pngRgb(8, false, true); }, colorAt},
        {"PngPalette8", [] { return pngPalette(8); }, colorAt},
        {"PngPalette4", [] { return pngPalette(4); }, colorAt},
        {"PngGrey2", [] { return pngGrey(2, false); }, greyAt},
        {"PngGrey8", [] { return pngGrey(8, false); }, greyAt},
        {"PngGrey16", [] { return pngGrey(16, false); }, greyAt},
        {"PngGreyAlpha", [] { return pngGrey(8, true); }, greyAt},
        {"JpegBaseline", [] { return jpeg(3, false); }, colorAt, 8},
        {"JpegProgressive", [] { return jpeg(3, true); }, colorAt, 8},
        {"JpegGrey", [] { return jpeg(1, false); }, greyAt, 4},
        {"JpegCmyk", [] { return jpeg(4, false); }, colorAt, 8},
        {"JpegCmykProgressive", [] { return jpeg(4, true); }, colorAt, 8},
        {"Gif", [] { return gif(false, -1); }, colorAt},
        {"GifInterlaced", [] { return gif(true, -1); }, colorAt},
        {"GifTransparentIsBlack", [] { return gif(false, 3); }, transparentBlack},
        {"WebpLossless", [] { return webp(255, -1, colorAt); }, colorAt},
        {"WebpAlphaDropped", [] { return webp(128, -1, colorAt); }, colorAt},
        {"WebpLossy", [] { return webp(255, 90, [](int, int) { return makeRgb(90, 140, 200); }); },
         [](int, int) { return makeRgb(90, 140, 200); }, 8},
        {"Bmp1",
         [two] {
             return bmp({40, 1, 0, false, two, {}}, [](int x, int y) { return index(x, y) % 2; });
         },
         halvesAt},
        {"Bmp4",
         [] {
             return bmp({40, 4, 0, false, quadrantColors(), {}}, index);
         },
         colorAt},
        {"Bmp8",
         [] {
             return bmp({40, 8, 0, false, quadrantColors(), {}}, index);
         },
         colorAt},
        {"Bmp8TopDown",
         [] {
             return bmp({40, 8, 0, true, quadrantColors(), {}}, index);
         },
         colorAt},
        {"Bmp16",
         [] {
             return bmp({40, 16, 0, false, {}, {}},
                        [](int x, int y) { return packed(x, y, 5, 5, 5); });
         },
         [](int x, int y) { return narrowed(colorAt(x, y), 5, 5, 5); }},
        {"Bmp16BitFields565",
         [] {
             return bmp({40, 16, 3, false, {}, {0xf800, 0x07e0, 0x001f}},
                        [](int x, int y) { return packed(x, y, 5, 6, 5); });
         },
         [](int x, int y) { return narrowed(colorAt(x, y), 5, 6, 5); }},
        {"Bmp24",
         [] {
             return bmp({40, 24, 0, false, {}, {}}, bgr);
         },
         colorAt},
        {"Bmp24TopDown",
         [] {
             return bmp({40, 24, 0, true, {}, {}}, bgr);
         },
         colorAt},
        {"Bmp32",
         [] {
             return bmp({40, 32, 0, false, {}, {}}, bgr);
         },
         colorAt},
        {"Bmp32BitFieldsV5Header",
         [] {
             return bmp({124, 32, 3, false, {}, {0xff, 0xff00, 0xff0000}}, [](int x, int y) {
                 const Rgb c = colorAt(x, y);
                 return std::uint32_t{redOf(c)} | (std::uint32_t{greenOf(c)} << 8) |
                        (std::uint32_t{blueOf(c)} << 16);
             });
         },
         colorAt},
        {"BmpRle8",
         [] {
             return bmpFile({40, 8, 1, false, quadrantColors(), {}}, rle(false));
         },
         colorAt},
        {"BmpRle4",
         [] {
             return bmpFile({40, 4, 2, false, quadrantColors(), {}}, rle(true));
         },
         colorAt},
        {"BmpOs2Core24",
         [] {
             return bmp({12, 24, 0, false, {}, {}}, bgr);
         },
         colorAt},
        {"BmpOs2Core8",
         [] {
             return bmp({12, 8, 0, false, quadrantColors(), {}}, index);
         },
         colorAt},
        {"PpmBinary8", [rgb] { return pnm("P6\n16 16\n255\n", 3, 1, rgb(1)); }, colorAt},
        {"PpmBinary16", [rgb] { return pnm("P6 16 16 65535\n", 3, 2, rgb(257)); }, colorAt},
        {"PpmPlain", [rgb] { return pnm("P3\n# plain text\n16 16\n255\n", 3, 0, rgb(1)); },
         colorAt},
        {"PgmBinary8",
         [] {
             return pnm("P5\n16 16\n255\n", 1, 1, [](int x, int y) { return greyLevel(x, y, 1); });
         },
         greyAt},
        {"PgmBinary16",
         [] {
             return pnm("P5\n16 16\n65535\n", 1, 2,
                        [](int x, int y) { return greyLevel(x, y, 257); });
         },
         greyAt},
        {"PgmPlainSmallMaximum",
         [] {
             return pnm("P2 16 16 3\n", 1, 0,
                        [](int x, int y) { return std::vector{quadrant(x, y)}; });
         },
         greyAt},
    };
}

class PictureDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(PictureDecodeTest, DecodesToTheWrittenPixels) {
    const test::TestDir dir;
    const std::string path = dir.file("picture");
    const Bytes bytes = GetParam().make();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const Result<Image> image = Image::load(path);
    ASSERT_TRUE(image) << image.message();
    ASSERT_EQ(image->width(), kSide);
    ASSERT_EQ(image->height(), kSide);
    const int tolerance = GetParam().tolerance;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Rgb got = image->color(x, y);
            const Rgb want = GetParam().expected(x, y);
            const auto near = [&](std::uint8_t a, std::uint8_t b) {
                return std::abs(a - b) <= tolerance;
            };
            ASSERT_TRUE(near(redOf(got), redOf(want)) && near(greenOf(got), greenOf(want)) &&
                        near(blueOf(got), blueOf(want)))
                << "at " << x << ", " << y << ": " << colorText(got) << " for " << colorText(want);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureDecodeTest, testing::ValuesIn(decodeCases()),
                         [](const testing::TestParamInfo<DecodeCase>& c) { return c.param.name; });

}  // namespace
}  // namespace plaxon
