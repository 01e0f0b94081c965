/*
 * Pins down the pixel geometry of a table of cells: the pitch of its slots, the boxes of shapes
 * and bitmaps, the outline's pen width and the truncation to whole pixels. Boxes are compared with
 * literal coordinates, because integer halves, the single-precision pitch and truncation decide
 * which pixel an edge falls on. Most tests share one default table; the parameterised cases vary
 * border and margin around it and add small tables for the special cases.
 */
#include "cellpattern/CellBox.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plaxon {
namespace {

// The default table: 450 × 200, border 5, 2 rows, 3 columns.
CellGrid defaultGrid() {
    return CellGrid(450, 200, 5, 2, 3);
}

TEST(CellGridTest, DefaultTableKeepsThePitchInSinglePrecision) {
    const CellGrid grid = defaultGrid();
    // The border comes off once before dividing: (450 - 5) / 3 is about 148.33 and (200 - 5) / 2
    // is 97.5. The comparison is exact, so the division has to give the float result.
    EXPECT_EQ(grid.columnWidth(), 445.0f / 3.0f);
    EXPECT_EQ(grid.rowHeight(), 97.5f);
    EXPECT_EQ(grid.halfBorder(), 2);
    // Three single-precision pitches fall just short of 445.
    EXPECT_LT(grid.slotX(3), 447.0);
    // The shortfall is visible in the boxes: this edge truncates to 446, not 447, and with a
    // border of 5 the last column therefore ends at 446 + 2 = 448.
    EXPECT_GT(grid.slotX(3), 446.99);
}

TEST(CellGridTest, RowsAndColumnsBelowOneCountAsOne) {
    const CellGrid grid(100, 50, 0, 0, -4);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.columns(), 1);
    // With -4 columns counted as one, the pitch is the whole width of 100; taken as given, it
    // would be -25.
    EXPECT_EQ(grid.columnWidth(), 100.0f);
}

struct BoxCase {
    const char* name;
    int tableWidth, tableHeight, tableBorder, rows, columns;
    int border, margin;
    // Needs an entry for every cell of rows × columns, since the test indexes it without a check.
    std::vector<std::vector<CellBox>> boxes;  // [row][column]
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(ShapeBoxTest, BoxesOfEveryCell) {
    const BoxCase& c = GetParam();
    const CellGrid grid(c.tableWidth, c.tableHeight, c.tableBorder, c.rows, c.columns);
    for (int i = 0; i < c.rows; ++i) {
        for (int j = 0; j < c.columns; ++j) {
            const std::optional<CellBox> box = shapeBox(grid, i, j, c.border, c.margin);
            // ASSERT leaves the test here when there is no box, before the optional is
            // dereferenced below.
            ASSERT_TRUE(box.has_value()) << "cell " << i << "," << j;
            const CellBox& want = c.boxes[static_cast<size_t>(i)][static_cast<size_t>(j)];
            EXPECT_EQ(*box, want) << "cell " << i << "," << j << ": got (" << box->left << ", "
                                  << box->top << ")-(" << box->right << ", " << box->bottom << ")";
        }
    }
}

// The numbers follow from the truncated slot edges, in the 450 × 200 table 2, 150, 298, 446 across
// and 2, 99, 197 down. Without a margin, border 5 moves each edge out by 2, so the first cell runs
// from 0 to 152. With a margin, half of it comes off each side: margin 2 gives 2 + 1 = 3 to 150 -
// 1 = 149. An odd margin of 3 takes 2 at the left and top but 1 at the right and bottom, giving 4
// to 149.
INSTANTIATE_TEST_SUITE_P(
    Tables, ShapeBoxTest,
    testing::Values(
        BoxCase{"WideBorderNoMargin",
                450,
                200,
                5,
                2,
                3,
                5,
                0,
                {{{0, 0, 152, 101}, {148, 0, 300, 101}, {296, 0, 448, 101}},
                 {{0, 97, 152, 199}, {148, 97, 300, 199}, {296, 97, 448, 199}}}},
        BoxCase{"EvenMargin",
                450,
                200,
                5,
                2,
                3,
                5,
                2,
                {{{3, 3, 149, 98}, {151, 3, 297, 98}, {299, 3, 445, 98}},
                 {{3, 100, 149, 196}, {151, 100, 297, 196}, {299, 100, 445, 196}}}},
        BoxCase{"OddMargin",
                450,
                200,
                5,
                2,
                3,
                5,
                3,
                {{{4, 4, 149, 98}, {152, 4, 297, 98}, {300, 4, 445, 98}},
                 {{4, 101, 149, 196}, {152, 101, 297, 196}, {300, 101, 445, 196}}}},
        BoxCase{"ThinBorderNoMargin",
                450,
                200,
                5,
                2,
                3,
                2,
                0,
                {{{0, 0, 150, 99}, {148, 0, 298, 99}, {296, 0, 446, 99}},
                 {{0, 97, 150, 197}, {148, 97, 298, 197}, {296, 97, 446, 197}}}},
        BoxCase{"NegativeEvenMarginWidens",
                450,
                200,
                5,
                2,
                3,
                5,
                -2,
                {{{1, 1, 151, 100}, {149, 1, 299, 100}, {297, 1, 447, 100}},
                 {{1, 98, 151, 198}, {149, 98, 299, 198}, {297, 98, 447, 198}}}},
        // Border 4 is the first width centred on the slot edges.
        BoxCase{
            "BorderFourNoMargin", 100, 60, 0, 1, 2, 4, 0, {{{-2, -2, 52, 62}, {48, -2, 102, 62}}}},
        // Border 3 still shifts the box by its whole width.
        BoxCase{
            "BorderThreeNoMargin", 100, 60, 0, 1, 2, 3, 0, {{{-3, -3, 50, 60}, {47, -3, 100, 60}}}},
        // Odd table border: the half is truncated.
        BoxCase{"OddTableBorderWideMargin",
                121,
                41,
                1,
                1,
                3,
                1,
                10,
                {{{5, 5, 35, 35}, {45, 5, 75, 35}, {85, 5, 115, 35}}}},
        // A margin wider than the cell turns the box inside out; it is kept as computed.
        BoxCase{"MarginWiderThanCell", 40, 20, 0, 1, 1, 1, 50, {{{25, 25, 15, -5}}}}),
    [](const testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// Odd negative margins yield no box in any cell, whereas the even margin -2 above gives one that
// reaches a pixel beyond its slot on each side.
class OddNegativeMarginTest : public testing::TestWithParam<int> {};

TEST_P(OddNegativeMarginTest, GivesNoShape) {
    const CellGrid grid = defaultGrid();
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j) {
            EXPECT_FALSE(shapeBox(grid, i, j, 5, GetParam()).has_value());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, OddNegativeMarginTest, testing::Values(-1, -3, -7));

TEST(BitmapBoxTest, DefaultTablePlacesTheBitmapAtTheSlotCorners) {
    const CellGrid grid = defaultGrid();
    // The truncated slot corners: 2 + 148.33 is 150 and 2 + 97.5 is 99.
    const int xs[] = {2, 150, 298};
    const int ys[] = {2, 99};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Each bitmap measures the truncated pitch, 148 × 97, not the distance between
            // truncated edges: the second row ends at 99 + 97 = 196, while its slot ends at 197.
            EXPECT_EQ(bitmapBox(grid, i, j), (CellBox{xs[j], ys[i], xs[j] + 148, ys[i] + 97}));
        }
    }
}

TEST(OutlinePenWidthTest, BordersBelowOneDrawTheThinnestLine) {
    EXPECT_EQ(outlinePenWidth(-3), 1);
    EXPECT_EQ(outlinePenWidth(0), 1);
    EXPECT_EQ(outlinePenWidth(1), 1);
    EXPECT_EQ(outlinePenWidth(5), 5);
}

TEST(TruncToPixelTest, TruncatesTowardZeroAndHoldsAbsurdValues) {
    EXPECT_EQ(truncToPixel(2.9), 2);
    EXPECT_EQ(truncToPixel(-2.9), -2);
    // Converting a double that int cannot hold is undefined in C++, so the value is held at 2^30
    // either way. That also leaves room to add a border or margin without overflow.
    EXPECT_EQ(truncToPixel(1e300), 1 << 30);
    EXPECT_EQ(truncToPixel(-1e300), -(1 << 30));
}

}  // namespace
}  // namespace plaxon
