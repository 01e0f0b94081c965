/*
 * Checks the grid on which flowing clouds are laid out, before anything is drawn. The plan
 * corrects the fields, divides the canvas into rows and columns, and lists the clouds in drawing
 * order, each with its centre, radius table and colour index. The list is built in two
 * checkerboard passes, and both the table and the colour depend on the pass, so changing the order
 * changes the picture.
 */
#include "core/anim/clouds/FlowingCloudsPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace plaxon {
namespace {

// The pitch is the canvas divided by the count, truncated: 200 / 4 = 50 and 200 / 6 = 33. Centres
// start at the margins, 50 and 30, so the last column falls on the right edge itself.
TEST(FlowingCloudsPlanTest, DefaultGridAndCentres) {
    const FlowingCloudsPlan plan = planFlowingClouds(FlowingCloudsFields{});
    EXPECT_EQ(plan.columns, 4);
    EXPECT_EQ(plan.rows, 6);
    EXPECT_EQ(plan.pitchX, 50);
    EXPECT_EQ(plan.pitchY, 33);
    std::set<int> xs;
    std::set<int> ys;
    for (const GridCloud& cloud : plan.clouds) {
        xs.insert(cloud.x);
        ys.insert(cloud.y);
        EXPECT_EQ(cloud.color, 0);
    }
    EXPECT_EQ(xs, (std::set<int>{50, 100, 150, 200}));
    EXPECT_EQ(ys, (std::set<int>{30, 63, 96, 129, 162, 195}));
    EXPECT_EQ(plan.clouds.size(), 24u);
}

// The first pass takes the even tables and the second the odd ones. Column 0 gives three clouds to
// the first pass, so entry 3 opens column 1 with table 2 × 3 = 6, and entry 12 opens the second
// pass with table 1.
TEST(FlowingCloudsPlanTest, TwoPassesInACheckerboardTakingAlternateTables) {
    const FlowingCloudsPlan plan = planFlowingClouds(FlowingCloudsFields{});
    // Pass 1, column by column: (0,0), (0,2), (0,4), (1,1), …; pass 2: (0,1), (0,3), ….
    EXPECT_EQ(plan.clouds[0], (GridCloud{50, 30, 0, 0}));
    EXPECT_EQ(plan.clouds[1], (GridCloud{50, 96, 2, 0}));
    EXPECT_EQ(plan.clouds[3], (GridCloud{100, 63, 6, 0}));
    EXPECT_EQ(plan.clouds[12], (GridCloud{50, 63, 1, 0}));
    EXPECT_EQ(plan.clouds[23].radiusTable, 23);
    std::vector<int> tables;
    for (const GridCloud& cloud : plan.clouds) {
        tables.push_back(cloud.radiusTable);
    }
    // Sorted, the tables must read 0 to 23: each is used exactly once.
    std::sort(tables.begin(), tables.end());
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(tables[static_cast<std::size_t>(i)], i);
    }
}

struct ColorCase {
    int colorCount;
    bool secondPass;
    int row;
    int color;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "{colorCount " << c.colorCount << ", secondPass " << testing::PrintToString(c.secondPass)
        << ", row " << c.row << ", color " << c.color << "}";
}

class GridColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(GridColorTest, ColourByPassAndRow) {
    FlowingCloudsFields fields;
    fields.colorCount = GetParam().colorCount;
    const FlowingCloudsPlan plan = planFlowingClouds(fields);
    const int y = plan.margins.vertical + GetParam().row * plan.pitchY;
    const auto match =
        std::find_if(plan.clouds.begin(), plan.clouds.end(), [&](const GridCloud& c) {
            // The parity of the table number tells the pass, as a cloud does not record it
            // otherwise.
            const bool second = (c.radiusTable % 2) == 1;
            return c.y == y && second == GetParam().secondPass;
        });
    ASSERT_NE(match, plan.clouds.end());
    EXPECT_EQ(match->color, GetParam().color);
}

// From three colours on, each pass cycles through its own indices by row. With five, the first
// pass uses 3 and 4 and the second 0, 1 and 2, so row 3 of the second pass is back at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridColorTest,
    testing::Values(ColorCase{1, false, 0, 0}, ColorCase{1, true, 1, 0}, ColorCase{2, false, 0, 1},
                    ColorCase{2, true, 1, 0}, ColorCase{3, false, 0, 0}, ColorCase{3, false, 1, 2},
                    ColorCase{3, true, 0, 0}, ColorCase{3, true, 1, 1}, ColorCase{4, false, 0, 2},
                    ColorCase{4, false, 1, 3}, ColorCase{4, true, 0, 0}, ColorCase{4, true, 1, 1},
                    ColorCase{5, false, 0, 3}, ColorCase{5, false, 1, 4}, ColorCase{5, true, 0, 0},
                    ColorCase{5, true, 1, 1}, ColorCase{5, true, 2, 2}, ColorCase{5, true, 3, 0}));

// Distance 1 fits 200 rows into 200 pixels, while the squeeze of 190 leaves room for one column. A
// distance of 500 fits no whole row, so the count is raised to 1 and the pitch becomes the full
// height.
TEST(FlowingCloudsPlanTest, DistanceRaisedToOneAndOneRowWhenTooLarge) {
    FlowingCloudsFields fields;
    fields.cloudDistance = -5;
    fields.cloudSqueeze = 190;
    const FlowingCloudsPlan raised = planFlowingClouds(fields);
    EXPECT_EQ(raised.cloudDistance, 1);
    EXPECT_EQ(raised.rows, 200);
    EXPECT_EQ(raised.columns, 1);

    fields = FlowingCloudsFields{};
    fields.cloudDistance = 500;
    const FlowingCloudsPlan tall = planFlowingClouds(fields);
    EXPECT_EQ(tall.rows, 1);
    EXPECT_EQ(tall.columns, 1);
    EXPECT_EQ(tall.pitchY, 200);
}

TEST(FlowingCloudsPlanTest, EmptyCloudGetsSizeOneAndFieldsAreCapped) {
    FlowingCloudsFields fields;
    fields.cloudSize = 0;
    fields.cloudBumps = 0;
    fields.cloudGradient = 4000;
    EXPECT_EQ(planFlowingClouds(fields).cloudSize, 1);
    EXPECT_EQ(planFlowingClouds(fields).cloudGradient, 1000);
    // The margin still comes from the size before its correction: 0 + 0, not 1.
    EXPECT_EQ(planFlowingClouds(fields).margins.vertical, 0);
}

}  // namespace
}  // namespace plaxon
