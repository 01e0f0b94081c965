/*
 * Proves that the lossless WebP encoders lose nothing, by decoding their output with libwebp and
 * comparing it pixel by pixel with the source. Generators build pictures that each stress one part
 * of the coding: small palettes, long runs, distant repeats, smooth ramps, noise or one particular
 * predictor. Each picture goes through the indexed encoder and both prediction settings of the
 * other one, and the indexed encoder must refuse pictures with too many colours. Separate tests
 * cover reuse after a refusal and rows that lie further apart than their width.
 */
#include "core/webp/lossless/IndexedWebPEncoder.h"
#include "core/webp/lossless/PredictedWebPEncoder.h"

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace plaxon {
namespace {

// Alpha is zero and so are the colour channels, which makes this one fully transparent entry in a
// palette.
constexpr std::uint32_t kClear = 0;

// Pixels lie row by row without gaps, each with alpha in the top byte, then red, green and blue.
// The vector must hold exactly width * height values, since encodeWith passes only its address and
// the two sizes.
struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> argb;
};

// `count` distinct opaque colours, spread over every channel.
std::vector<std::uint32_t> paletteOf(int count, bool withClear) {
    std::vector<std::uint32_t> colors;
    if (withClear) {
        colors.push_back(kClear);
    }
    // The transparent colour counts toward the total: four colours with it are one clear and three
    // opaque ones.
    for (int i = 0; static_cast<int>(colors.size()) < count; ++i) {
        // The step is odd, so its multiples stay distinct in the low 24 bits even after the sum
        // grows past them; the bits above are covered by the opaque alpha. The first colour is
        // 0xFF102030.
        colors.push_back(0xFF000000U | static_cast<std::uint32_t>(i * 0x3B1F57 + 0x102030));
    }
    return colors;
}

// Pixels drawn from `count` colours at random (fixed seed), in runs of 1 to `maxRun`.
Picture randomPicture(int width, int height, int count, bool withClear, int maxRun) {
    const std::vector<std::uint32_t> colors = paletteOf(count, withClear);
    // The seed depends on size and colour count, so a case draws the same picture on each run. The
    // standard leaves the algorithm of the distributions open, so another standard library may
    // draw a different one.
    std::mt19937 random(static_cast<std::uint32_t>(width * 131 + height * 7 + count));
    // Needs at least one colour: with an empty palette the unsigned subtraction would wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::uniform_int_distribution<int> runs(1, maxRun);
    Picture p{width, height, {}};
    const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    while (p.argb.size() < total) {
        const std::uint32_t c = colors[pick(random)];
        // Runs carry on across row ends, and the last one is cut off at the picture's size. Two
        // neighbouring runs can draw the same colour, so equal pixels may go on for longer than
        // maxRun.
        for (int n = runs(random); n > 0 && p.argb.size() < total; --n) {
            p.argb.push_back(c);
        }
    }
    return p;
}

// Diagonal stripes of `count` colours, `band` pixels wide: long repeats one row apart.
Picture stripes(int width, int height, int count, int band, bool withClear) {
    const std::vector<std::uint32_t> colors = paletteOf(count, withClear);
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The sum x + y is the same one column to the right and one row up, which makes the
            // stripes diagonal. With a band of 12, pixels whose sum is 0 to 11 take the first
            // colour and 12 to 23 the second.
            p.argb.push_back(colors[static_cast<std::size_t>((x + y) / band) % colors.size()]);
        }
    }
    return p;
}

// Rows of random pixels, each row a copy of one of the first rows: repeats from far back.
Picture repeatedRows(int width, int height, int count) {
    // Four rows with runs of 1 are the source for all later rows, so the requested height must be
    // at least 4.
    Picture p = randomPicture(width, 4, count, true, 1);
    p.height = height;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int y = 4; y < height; ++y) {
        // The start of one of the first four rows. At a width of 1500 and 60 rows, the last row
        // can reach back 59 * 1500 = 88,500 pixels.
        const std::size_t from = static_cast<std::size_t>(pick(random) * width);
        for (int x = 0; x < width; ++x) {
            // The source is addressed by index because push_back may move the vector's storage,
            // which would end the life of an iterator into it.
            p.argb.push_back(p.argb[from + static_cast<std::size_t>(x)]);
        }
    }
    return p;
}

// Every channel a smooth ramp of its own, alpha too when `withAlpha`: thousands of colours
// that the predictors guess well.
Picture gradient(int width, int height, bool withAlpha) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask lets the ramps wrap around instead of spilling into the next channel: at x
            // = 69, y = 69 the alpha is 276 & 255 = 20. At the origin it is 0, so the case with
            // alpha includes a fully transparent pixel.
            const auto alpha = static_cast<std::uint32_t>(withAlpha ? (x * 3 + y) & 0xFF : 0xFF);
            p.argb.push_back(alpha << 24 | static_cast<std::uint32_t>((x * 5) & 0xFF) << 16 |
                             static_cast<std::uint32_t>((y * 7) & 0xFF) << 8 |
                             static_cast<std::uint32_t>((x + y) & 0xFF));
        }
    }
    return p;
}

// Every channel at random (fixed seed): nothing to predict or repeat, every byte value.
Picture noise(int width, int height) {
    std::mt19937 random(static_cast<std::uint32_t>(width * 31 + height));
    Picture p{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // All 32 bits are random, alpha included, so transparent and half transparent pixels with
        // arbitrary colours occur too.
        p.argb.push_back(static_cast<std::uint32_t>(random()));
    }
    return p;
}

// One channel's prediction from the pixels left, above and above left, by the format's mode.
int predictedChannel(int mode, int left, int top, int topLeft) {
    const int average = (left + top) / 2;
    switch (mode) {
        case 2:
            return top;
        case 7:
            return average;
        case 12:
            // The sum can leave the byte range and is clamped, not wrapped: left 200, top 100 and
            // top left 20 give 280, stored as 255.
            return std::clamp(left + top - topLeft, 0, 255);
        case 13:
            // The difference may be negative, and division then rounds toward zero: average 10 and
            // top left 13 give 10 + (-3 / 2) = 9. Rounding down would give 8 and no longer match
            // the decoder.
            return std::clamp(average + (average - topLeft) / 2, 0, 255);
        default:
            return left;
    }
}

std::array<int, 4> predictedPixel(int mode, const std::array<int, 4>& left,
                                  const std::array<int, 4>& top,
                                  const std::array<int, 4>& topLeft) {
    // This mode picks one neighbour for the whole pixel, so it cannot be worked out channel by
    // channel like the others.
    if (mode == 11) {
        // Left or top, whichever lies nearer to left + top - top left over all channels.
        int towardLeft = 0;
        int towardTop = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            // The distance from left + top - top left to the left pixel shortens to |top - top
            // left|, and the distance to the top one to |left - top left|.
            towardLeft += std::abs(top[c] - topLeft[c]);
            towardTop += std::abs(left[c] - topLeft[c]);
        }
        // A tie goes to the top pixel. With left 10, top 50 and top left 12 in one channel, the
        // estimate is 48; the distances are 38 and 2, so top wins.
        return towardLeft < towardTop ? left : top;
    }
    std::array<int, 4> p{};
    for (std::size_t c = 0; c < 4; ++c) {
        p[c] = predictedChannel(mode, left[c], top[c], topLeft[c]);
    }
    return p;
}

// A picture that predictor `mode` guesses but for a jolt every seventh pixel, so that the tiles
// choose that mode and its decoding is put to the test: the first row and column at random, each
// other pixel the mode's prediction from its neighbours, as the encoder sees them (A, R - G, G,
// B - G).
Picture predictedBy(int mode, int width, int height) {
    std::mt19937 random(static_cast<std::uint32_t>(mode));
    // Holds the pixels with green already subtracted from red and blue. Predictions must be made
    // from these values and not from the final colours, because that is the form the predictors
    // work on.
    std::vector<std::array<int, 4>> seen(static_cast<std::size_t>(width * height));
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(y * width + x);
            std::array<int, 4>& s = seen[at];
            // The first row and column lack some of the neighbours a prediction needs, so they are
            // seeded at random to give the rest something to grow from.
            if (x == 0 || y == 0) {
                for (int& c : s) {
                    c = static_cast<int>(random() & 0xFFU);
                }
            } else {
                const std::size_t w = static_cast<std::size_t>(width);
                s = predictedPixel(mode, seen[at - 1], seen[at - w], seen[at - w - 1]);
            }
            // The changed value is stored in the history through the reference, so later
            // predictions build on it. Without these jolts most residuals would be zero and a
            // wrong prediction mode would be harder to notice.
            if (at % 7 == 3) {
                s[random() % 4] = static_cast<int>(random() & 0xFFU);
            }
            // Read after the jolt, since the jolt may have hit green itself.
            const int green = s[2];
            // Green is added back modulo 256 so that the encoder's subtraction returns the stored
            // values: 250 with green 10 becomes 4, and 4 - 10 wraps to 250 again.
            p.argb.push_back(static_cast<std::uint32_t>(s[0]) << 24 |
                             static_cast<std::uint32_t>((s[1] + green) & 0xFF) << 16 |
                             static_cast<std::uint32_t>(green) << 8 |
                             static_cast<std::uint32_t>((s[3] + green) & 0xFF));
        }
    }
    return p;
}

// A file the encoder wrote, decoded by libwebp: A, R, G, B bytes in memory, and whether the
// file says it holds transparency.
struct DecodedArgb {
    int width = 0;
    int height = 0;
    // libwebp allocates the pixels, so WebPFree must release them. The deleter is a function
    // pointer and has to be given even while there is no picture.
    std::unique_ptr<std::uint8_t, decltype(&WebPFree)> pixels{nullptr, &WebPFree};
    bool hasAlpha = false;
};

DecodedArgb decodeArgb(const std::vector<std::uint8_t>& file) {
    DecodedArgb out;
    // A failed decode returns null, which the callers check before they touch a pixel.
    out.pixels.reset(WebPDecodeARGB(file.data(), file.size(), &out.width, &out.height));
    WebPBitstreamFeatures features;
    // EXPECT is used because the ASSERT macros return without a value, which this function's
    // return type does not allow.
    EXPECT_EQ(WebPGetFeatures(file.data(), file.size(), &features), VP8_STATUS_OK);
    out.hasAlpha = features.has_alpha != 0;
    return out;
}

// The picture is built when its test runs and not when the case is registered. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct PictureCase {
    std::string name;
    std::function<Picture()> make;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

enum class Encoder { Indexed, PredictedPerTile, PredictedFromLeft };

std::optional<std::vector<std::uint8_t>> encodeWith(Encoder which, const Picture& p) {
    // The generated pictures have no gaps between rows, so the distance between rows equals the
    // width; a larger distance has its own test at the end.
    const auto stride = static_cast<std::size_t>(p.width);
    if (which == Encoder::Indexed) {
        return IndexedWebPEncoder().encode(p.argb.data(), p.width, p.height, stride);
    }
    return PredictedWebPEncoder().encode(p.argb.data(), p.width, p.height, stride,
                                         which == Encoder::PredictedPerTile
                                             ? PredictedWebPEncoder::Prediction::PerTile
                                             : PredictedWebPEncoder::Prediction::FromLeft);
}

// The switch has no default, so a compiler can warn when a new encoder lacks a name. The last
// return only satisfies the non-void return type.
std::string encoderName(Encoder which) {
    switch (which) {
        case Encoder::Indexed:
            return "Indexed";
        case Encoder::PredictedPerTile:
            return "PerTile";
        case Encoder::PredictedFromLeft:
            return "FromLeft";
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, Encoder which) {
    return out << encoderName(which);
}

std::size_t colourCount(const Picture& p) {
    // Works on a copy, which is sorted because unique drops only equal neighbours.
    std::vector<std::uint32_t> colors = p.argb;
    std::sort(colors.begin(), colors.end());
    return static_cast<std::size_t>(std::unique(colors.begin(), colors.end()) - colors.begin());
}

class LosslessEncodersTest : public ::testing::TestWithParam<std::tuple<Encoder, PictureCase>> {};

// Every pixel decodes to exactly the colour given, the transparent ones' too.
TEST_P(LosslessEncodersTest, DecodesExactly) {
    const auto& [which, picture] = GetParam();
    const Picture p = picture.make();
    const auto file = encodeWith(which, p);
    // Too many colours is an expected refusal for the indexed encoder, so the test ends here; a
    // picture with exactly the maximum must still be encoded.
    if (which == Encoder::Indexed && colourCount(p) > ColorPalette::kMaxColors) {
        EXPECT_FALSE(file.has_value()) << "more colours than a palette holds";
        return;
    }
    ASSERT_TRUE(file.has_value());
    const DecodedArgb decoded = decodeArgb(*file);
    ASSERT_NE(decoded.pixels, nullptr);
    ASSERT_EQ(decoded.width, p.width);
    ASSERT_EQ(decoded.height, p.height);
    bool transparent = false;
    for (std::size_t i = 0; i < p.argb.size(); ++i) {
        const std::uint8_t* px = decoded.pixels.get() + 4 * i;
        // Putting the value together from single bytes in A, R, G, B order gives the same result
        // on machines of either byte order.
        const std::uint32_t got = (std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) |
                                  (std::uint32_t{px[2]} << 8) | px[3];
        // ASSERT stops at the first wrong pixel, which keeps one decoding error from printing
        // thousands of failures.
        ASSERT_EQ(got, p.argb[i]) << "pixel " << i % p.argb.size() << " of " << p.width << "x"
                                  << p.height;
        // Any alpha below 255 counts as transparency, not only fully clear pixels.
        transparent = transparent || (p.argb[i] >> 24) != 0xFFU;
    }
    // Checked both ways: an opaque picture must not be marked as having alpha either.
    EXPECT_EQ(decoded.hasAlpha, transparent);
}

// Combine runs each picture through each encoder setting. The small palettes lie around the limits
// of WebP's pixel packing, which puts 8, 4 or 2 pixels in one for up to 2, 4 or 16 colours;
// seventeen is the first count without packing. Odd widths leave the last packed pixel of a row
// partly filled: 9 pixels in two colours need 2 packed ones.
INSTANTIATE_TEST_SUITE_P(
    Pictures, LosslessEncodersTest,
    ::testing::Combine(
        ::testing::Values(Encoder::Indexed, Encoder::PredictedPerTile, Encoder::PredictedFromLeft),
        ::testing::Values(
            PictureCase{"OnePixel",
                        [] {
                            return Picture{1, 1, {0xFF123456U}};
                        }},
            PictureCase{"OneClearPixel",
                        [] {
                            return Picture{1, 1, {kClear}};
                        }},
            PictureCase{"OneColour", [] { return randomPicture(37, 5, 1, false, 3); }},
            PictureCase{"TwoColoursWidth1", [] { return randomPicture(1, 300, 2, false, 5); }},
            PictureCase{"TwoColoursWidth9", [] { return randomPicture(9, 11, 2, true, 2); }},
            PictureCase{"FourColoursWidth3", [] { return randomPicture(3, 40, 4, false, 2); }},
            PictureCase{"FourColoursWidth7Clear", [] { return randomPicture(7, 13, 4, true, 3); }},
            PictureCase{"SixteenColoursWidth7", [] { return randomPicture(7, 9, 16, false, 1); }},
            PictureCase{"NineColoursClear", [] { return randomPicture(101, 33, 9, true, 9); }},
            PictureCase{"SeventeenColours", [] { return randomPicture(33, 17, 17, false, 2); }},
            PictureCase{"AllColoursClear", [] { return randomPicture(64, 64, 256, true, 1); }},
            PictureCase{"StripesTall1Wide", [] { return stripes(1, 5000, 3, 40, false); }},
            PictureCase{"StripesFewColours", [] { return stripes(301, 200, 8, 12, true); }},
            PictureCase{"StripesManyColours", [] { return stripes(257, 130, 200, 3, false); }},
            PictureCase{"LongRunsBeyondLongestCopy",
                        [] { return randomPicture(3000, 9, 3, false, 20000); }},
            PictureCase{"FarRepeats", [] { return repeatedRows(1500, 60, 12); }},
            PictureCase{"NearRepeats", [] { return repeatedRows(5, 300, 40); }},
            PictureCase{"GradientOddSize", [] { return gradient(77, 45, false); }},
            PictureCase{"GradientWithAlpha", [] { return gradient(70, 70, true); }},
            PictureCase{"GradientOneRow", [] { return gradient(300, 1, false); }},
            PictureCase{"GradientOneColumn", [] { return gradient(1, 300, true); }},
            PictureCase{"NoiseEveryByte", [] { return noise(64, 33); }},
            PictureCase{"PredictedFromTop", [] { return predictedBy(2, 70, 40); }},
            PictureCase{"PredictedByAverage", [] { return predictedBy(7, 70, 40); }},
            PictureCase{"PredictedBySelect", [] { return predictedBy(11, 70, 40); }},
            PictureCase{"PredictedByGradient", [] { return predictedBy(12, 70, 40); }},
            PictureCase{"PredictedByHalfGradient", [] { return predictedBy(13, 70, 40); }})),
    [](const ::testing::TestParamInfo<std::tuple<Encoder, PictureCase>>& one) {
        // Joins both parts, as in IndexedOnePixel or PerTileOnePixel, so names stay unique across
        // the combinations.
        return encoderName(std::get<0>(one.param)) + std::get<1>(one.param).name;
    });

TEST(IndexedWebPEncoderRefusal, MoreThan256ColoursIsNotEncoded) {
    std::vector<std::uint32_t> argb;
    for (std::uint32_t i = 0; i < 257; ++i) {
        // The largest product, 256 * 977 = 250,112, fits in 24 bits, so the 257 colours stay
        // distinct and opaque.
        argb.push_back(0xFF000000U | (i * 977U));
    }
    IndexedWebPEncoder encoder;
    EXPECT_FALSE(encoder.encode(argb.data(), 257, 1, 257).has_value());
    // The encoder stays usable for the next picture.
    argb.pop_back();
    // One colour fewer is exactly the limit, and the same encoder object must accept it after the
    // refusal.
    EXPECT_TRUE(encoder.encode(argb.data(), 256, 1, 256).has_value());
}

TEST(IndexedWebPEncoderInput, RowsApartByStrideAreRead) {
    // Two rows of 3 pixels, 5 apart: the gap's colours must not count.
    std::vector<std::uint32_t> argb = {0xFF0000FFU, 0xFF00FF00U, 0xFF0000FFU, 1,
                                       2,           0xFF00FF00U, 0xFF0000FFU, 0xFF00FF00U};
    // The second row starts at index 5 and ends with the array: no gap has to follow the last row.
    IndexedWebPEncoder encoder;
    const auto file = encoder.encode(argb.data(), 3, 2, 5);
    ASSERT_TRUE(file.has_value());
    const DecodedArgb decoded = decodeArgb(*file);
    ASSERT_NE(decoded.pixels, nullptr);
    // The gap values 1 and 2 have zero alpha, so reading either of them as a pixel would mark the
    // file as transparent.
    EXPECT_FALSE(decoded.hasAlpha);
    // Pixel 3 opens the second row when rows are 3 wide, and byte 2 of a pixel is green. Had the
    // gap been read as pixels, the value 1 would stand here, with green 0.
    EXPECT_EQ(decoded.pixels.get()[4 * 3 + 2], 0xFF);  // the second row's first pixel is green
}

}  // namespace
}  // namespace plaxon
