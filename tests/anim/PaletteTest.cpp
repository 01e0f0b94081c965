/*
 * Checks how colours gathered from canvases become a palette, and how pixels are then mapped to
 * its entries. The builder tests add canvases, ask whether the colours were kept exactly and then
 * build; the mapper tests construct a palette directly. Entry 0 is reserved, so a palette's first
 * colour has index 1 and at most 255 colours fit a table of 256.
 */
#include "anim/Palette.h"

#include <gtest/gtest.h>

#include "anim/Canvas.h"

namespace plaxon {
namespace {

// A canvas of `count` distinct colours, one per pixel.
Canvas distinctColors(int count) {
    Canvas canvas(count, 1);
    for (int i = 0; i < count; ++i) {
        // Red takes the low eight bits of i and green the next eight, so pixel 300 becomes (44, 1,
        // 7). The constant blue keeps black, which entry 0 holds, out of the canvas.
        canvas.setPixel(
            i, 0,
            makeRgb(static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8), 7));
    }
    return canvas;
}

// The expected size is the smallest power of two that holds the colours plus the reserved entry: 3
// colours fit in 4 entries, but 4 colours make 5 entries and need 8.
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
    // Adding the same canvas again must not count its colours twice.
    ASSERT_TRUE(builder.add(many));
    Canvas other = distinctColors(55);
    // All 55 pixels now share one colour that the first canvas lacks, hence 200 + 1 = 201 below.
    other.fill(makeRgb(1, 2, 3));
    ASSERT_TRUE(builder.add(other));
    EXPECT_TRUE(builder.exact());
    EXPECT_EQ(builder.build()->colorCount(), 201);
}

TEST(PaletteTest, TooManyColoursAreQuantisedTo255) {
    PaletteBuilder builder;
    ASSERT_TRUE(builder.add(distinctColors(200)));
    // These 1000 colours include the 200 added before, so 1000 distinct ones compete for 255
    // places.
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
    // Black is what entry 0 of a built palette holds, yet the answer must be the dark grey at 1.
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
    // Without diffusion every pixel becomes white, entry 2: 128 is 127 away from 255 but 128 away
    // from 0.
    mapper.map(canvas.row(0), 16, 16, false, out.data());
    EXPECT_EQ(std::count(out.begin(), out.end(), 2), 256);
    mapper.map(canvas.row(0), 16, 16, true, out.data());
    const auto white = std::count(out.begin(), out.end(), 2);
    // Dark pixels must use the palette's own black at entry 1, not the reserved one. The white
    // count may stray less than 28 from an even split of 128.
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 0);
    EXPECT_GT(white, 100);
    EXPECT_LT(white, 156);
}

}  // namespace
}  // namespace plaxon
