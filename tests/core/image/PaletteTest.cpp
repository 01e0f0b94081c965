#include "core/image/Palette.h"

#include <gtest/gtest.h>

#include "core/image/Canvas.h"

namespace plaxon {
namespace {

// A canvas of `count` distinct colours, one per pixel.
Canvas distinctColors(int count) {
    Canvas canvas(count, 1);
    for (int i = 0; i < count; ++i) {
        canvas.setPixel(
            i, 0,
            makeRgb(static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8), 7));
    }
    return canvas;
}

struct TableCase {
    int colors;
    int tableSize;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << "{colors " << c.colors << ", tableSize " << c.tableSize << "}";
}

class PaletteSizeTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(PaletteSizeTest, TableHoldsTheColoursAndTheReservedEntry) {
    PaletteBuilder builder;
    ASSERT_TRUE(builder.add(distinctColors(GetParam().colors)));
    EXPECT_TRUE(builder.exact());
    const Result<Palette> palette = builder.build();
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->colorCount(), GetParam().colors);
    EXPECT_EQ(palette->tableSize(), GetParam().tableSize);
    EXPECT_EQ(palette->entries()[0], kBlack);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaletteSizeTest,
                         ::testing::Values(TableCase{1, 2}, TableCase{2, 4}, TableCase{3, 4},
                                           TableCase{4, 8}, TableCase{127, 128},
                                           TableCase{128, 256}, TableCase{255, 256}));

TEST(PaletteTest, ColoursAreGatheredAcrossPictures) {
    PaletteBuilder builder;
    const Canvas many = distinctColors(200);
    ASSERT_TRUE(builder.add(many));
    ASSERT_TRUE(builder.add(many));
    Canvas other = distinctColors(55);
    other.fill(makeRgb(1, 2, 3));
    ASSERT_TRUE(builder.add(other));
    EXPECT_TRUE(builder.exact());
    EXPECT_EQ(builder.build()->colorCount(), 201);
}

TEST(PaletteTest, TooManyColoursAreQuantisedTo255) {
    PaletteBuilder builder;
    ASSERT_TRUE(builder.add(distinctColors(200)));
    ASSERT_TRUE(builder.add(distinctColors(1000)));
    EXPECT_FALSE(builder.exact());
    const Result<Palette> palette = builder.build();
    ASSERT_TRUE(palette) << palette.message();
    EXPECT_GT(palette->colorCount(), 200);
    EXPECT_LE(palette->colorCount(), 255);
    EXPECT_EQ(palette->tableSize(), 256);
}

TEST(PaletteTest, MapperNeverUsesTheReservedEntry) {
    PaletteMapper mapper(Palette({makeRgb(10, 10, 10), kWhite}));
    EXPECT_EQ(mapper.nearest(kBlack), 1);
    EXPECT_EQ(mapper.nearest(makeRgb(200, 220, 250)), 2);
}

TEST(PaletteTest, MapperOfAPaletteWithoutColoursUsesEntryOne) {
    PaletteMapper mapper{Palette()};
    EXPECT_EQ(mapper.nearest(kWhite), 1);
    EXPECT_EQ(mapper.nearest(kBlack), 1);
}

TEST(PaletteTest, DiffusionMixesNeighbouringColours) {
    // Mid grey between black and white: the nearest colour gives one flat colour, diffusion a
    // mixture of about half and half.
    const Rgb grey = makeRgb(128, 128, 128);
    Canvas canvas(16, 16, grey);
    const Palette palette({makeRgb(0, 0, 0), kWhite});
    PaletteMapper mapper(palette);
    std::vector<std::uint8_t> out(256);
    mapper.map(canvas.row(0), 16, 16, false, out.data());
    EXPECT_EQ(std::count(out.begin(), out.end(), 2), 256);
    mapper.map(canvas.row(0), 16, 16, true, out.data());
    const auto white = std::count(out.begin(), out.end(), 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 0);
    EXPECT_GT(white, 100);
    EXPECT_LT(white, 156);
}

// A dithered box mapped again keeps the indices of the pixels whose colour stayed, and
// writes only inside the box.
TEST(PaletteTest, DiffusionKeepsTheIndicesOfUnchangedPixels) {
    const Palette palette({makeRgb(0, 0, 0), kWhite});
    Canvas before(16, 8, makeRgb(128, 128, 128));
    PaletteMapper mapper(palette);
    std::vector<std::uint8_t> out(16 * 8);
    mapper.map(before.row(0), 16, 8, true, out.data());
    const std::vector<std::uint8_t> first = out;

    Canvas after = before;
    after.fillRect({4, 2, 12, 6}, makeRgb(60, 60, 60));
    const std::size_t offset = 1 * 16 + 2;  // the box from (2, 1), 12 × 6
    mapper.map(after.row(0) + offset, 12, 6, 16, true, out.data() + offset, before.row(0) + offset);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * 16 + x);
            const bool repainted = x >= 4 && x < 12 && y >= 2 && y < 6;
            if (!repainted) {
                EXPECT_EQ(out[at], first[at]) << x << "," << y;
            }
        }
    }
    // The repainted area is darker, so it shows more of the dark entry than before.
    long dark = 0;
    for (int y = 2; y < 6; ++y) {
        for (int x = 4; x < 12; ++x) {
            dark += out[static_cast<std::size_t>(y * 16 + x)] == 1 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 32 * 6 / 10);
}

}  // namespace
}  // namespace plaxon
