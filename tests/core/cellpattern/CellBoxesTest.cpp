/*
 * Checks how table cells are turned into pixel boxes for shapes and bitmaps. A grid first divides
 * the table, less its border, into fractional row and column pitches; each box is then computed
 * from a cell's slot and truncated to whole pixels. Shape boxes also depend on the pen's border
 * and the margin and may be absent, while bitmap boxes depend on the grid alone. Expected shape
 * boxes come from a shared table of cases, and further tests cover margins without a shape and
 * values at the ends of the int range.
 */
#include "core/cellpattern/CellBoxes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "tests/core/cellpattern/BoxCases.h"

namespace plaxon {
namespace {

using test::BoxCase;
using test::kDefaultTable;

// (left, top, right, bottom), which gtest compares and prints.
std::tuple<int, int, int, int> corners(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

CellGrid gridOf(const test::TableShape& t) {
    return CellGrid(t.width, t.height, t.border, t.rows, t.columns);
}

TEST(CellGridTest, DefaultTableKeepsThePitchInSinglePrecision) {
    const CellGrid grid = gridOf(kDefaultTable);
    // The pitch is (450 - 5) / 3 across and (200 - 5) / 2 down. Exact comparison is intended: a
    // pitch kept in double would differ from the float quotient and could move a truncated edge by
    // a pixel.
    EXPECT_EQ(grid.columnWidth(), 445.0f / 3.0f);
    EXPECT_EQ(grid.rowHeight(), 97.5f);
    EXPECT_EQ(grid.halfBorder(), 2);
    // Three single-precision pitches fall just short of 445.
    EXPECT_LT(grid.slotX(3), 447.0);
    EXPECT_GT(grid.slotX(3), 446.99);
}

// Raising the counts to 1 keeps the pitch from dividing by zero or turning negative.
TEST(CellGridTest, RowsAndColumnsBelowOneCountAsOne) {
    const CellGrid grid(100, 50, 0, 0, -4);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.columns(), 1);
    EXPECT_EQ(grid.columnWidth(), 100.0f);
}

class ShapeBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(ShapeBoxTest, BoxesOfEveryCell) {
    const BoxCase& c = GetParam();
    const CellGrid grid = gridOf(c.table);
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j) {
            const std::optional<Rect> box = shapeBox(grid, i, j, c.border, c.margin);
            // The box must exist before it is dereferenced below, so a missing one ends the test
            // for this case.
            ASSERT_TRUE(box.has_value()) << "cell " << i << "," << j;
            const Rect& want = c.boxes[static_cast<size_t>(i)][static_cast<size_t>(j)];
            EXPECT_EQ(corners(*box), corners(want)) << "cell " << i << "," << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ShapeBoxTest, testing::ValuesIn(test::boxCases()),
                         [](const testing::TestParamInfo<BoxCase>& param) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

class OddNegativeMarginTest : public testing::TestWithParam<int> {};

// Among negative margins just the odd ones give no shape; the shared cases show that -2 yields a
// box wider than margin 0 would leave after its shrinking.
TEST_P(OddNegativeMarginTest, GivesNoShape) {
    const CellGrid grid = gridOf(kDefaultTable);
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j) {
            EXPECT_FALSE(shapeBox(grid, i, j, 5, GetParam()).has_value());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, OddNegativeMarginTest, testing::Values(-1, -3, -7));

struct ExtremeBox {
    int border;
    int margin;
};

class ExtremeShapeBoxTest : public testing::TestWithParam<ExtremeBox> {};

// Typed borders and margins at the int range's ends: every box's edges, width and height stay
// within an int, on a table of a thousand narrow columns.
TEST_P(ExtremeShapeBoxTest, EdgesAndSidesFitAnInt) {
    const CellGrid grid(450, 200, 0, 2, 1000);
    // The first two columns, one near the middle and the last cover both small and large slot
    // offsets.
    for (const int column : {0, 1, 499, 999}) {
        const std::optional<Rect> box =
            shapeBox(grid, 1, column, GetParam().border, GetParam().margin);
        if (!box)
            continue;
        // Widening to 64 bits before subtracting keeps the check itself from overflowing on
        // extreme edges.
        const std::int64_t width = std::int64_t{box->right} - box->left;
        const std::int64_t height = std::int64_t{box->bottom} - box->top;
        EXPECT_LE(std::abs(width), std::int64_t{1} << 29) << column;
        EXPECT_LE(std::abs(height), std::int64_t{1} << 29) << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Extremes, ExtremeShapeBoxTest,
                         testing::Values(ExtremeBox{0, INT_MIN}, ExtremeBox{0, INT_MAX},
                                         ExtremeBox{INT_MAX, 0}, ExtremeBox{INT_MIN, 0},
                                         ExtremeBox{3, INT_MIN + 2},
                                         ExtremeBox{INT_MAX, INT_MAX - 1},
                                         ExtremeBox{-5, 2147483646}));

TEST(BitmapBoxTest, DefaultTablePlacesTheBitmapAtTheSlotCorners) {
    const CellGrid grid = gridOf(kDefaultTable);
    const int xs[] = {2, 150, 298};
    const int ys[] = {2, 99};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Position and size are truncated separately: the second slot starts at 2 + 148.33 =
            // 150.33, so at 150, and each bitmap is 148 wide wherever it stands. Truncating the
            // right edge instead would let the width vary by column.
            EXPECT_EQ(corners(bitmapBox(grid, i, j)),
                      std::make_tuple(xs[j], ys[i], xs[j] + 148, ys[i] + 97));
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
    // Converting a double outside the int range is undefined in C++, so the value is limited to
    // 2^30 either way first, which also leaves room for adding small offsets.
    EXPECT_EQ(truncToPixel(1e300), 1 << 30);
    EXPECT_EQ(truncToPixel(-1e300), -(1 << 30));
}

}  // namespace
}  // namespace plaxon
