/*
 * Tests the geometry behind the moving stripes with plain numbers, without drawing anything. An
 * angle is first brought into one turn and then assigned to one of four direction classes. The
 * class and the angle together place a StripeLine outside the frame, and advance moves it across
 * until reachesFrame says that it has passed. The same angle rules also decide the size of a tile
 * in which the pattern repeats.
 */
#include "core/anim/stripes/MovingStripesGeometry.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

struct AngleCase {
    int angle, directionClass;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "{angle " << c.angle << ", directionClass " << c.directionClass << "}";
}

class DirectionClassTest : public testing::TestWithParam<AngleCase> {};

TEST_P(DirectionClassTest, GroupsAnglesByTheirMainDirection) {
    EXPECT_EQ(movingDirectionClass(GetParam().angle), GetParam().directionClass);
}

// The diagonals belong to the horizontal classes: 315 to 360 and 0 to 45 are class 1, 135 to 225
// are class 3. The vertical classes get what lies strictly between, 46 to 134 and 226 to 314. Each
// bound is tested together with its neighbour, so a comparison changed from < to <= shows up.
INSTANTIATE_TEST_SUITE_P(Bounds, DirectionClassTest,
                         testing::Values(AngleCase{0, 1}, AngleCase{45, 1}, AngleCase{46, 2},
                                         AngleCase{90, 2}, AngleCase{134, 2}, AngleCase{135, 3},
                                         AngleCase{180, 3}, AngleCase{225, 3}, AngleCase{226, 4},
                                         AngleCase{270, 4}, AngleCase{314, 4}, AngleCase{315, 1},
                                         AngleCase{360, 1}));

struct NormalisationCase {
    int angle, normalised;
};

void PrintTo(const NormalisationCase& c, std::ostream* os) {
    *os << "{angle " << c.angle << ", normalised " << c.normalised << "}";
}

class AngleNormalisationTest : public testing::TestWithParam<NormalisationCase> {};

TEST_P(AngleNormalisationTest, BringsTheAngleIntoOneTurn) {
    EXPECT_EQ(normalizedStripeAngle(GetParam().angle), GetParam().normalised);
}

// Whole turns are removed, but 360 itself stays: 720 becomes 360, not 0. Negative angles gain
// turns until they are no longer below 0, so -360 ends at 0 and -721 + 3 * 360 = 359.
INSTANTIATE_TEST_SUITE_P(Angles, AngleNormalisationTest,
                         testing::Values(NormalisationCase{0, 0}, NormalisationCase{315, 315},
                                         NormalisationCase{360, 360}, NormalisationCase{361, 1},
                                         NormalisationCase{400, 40}, NormalisationCase{720, 360},
                                         NormalisationCase{1081, 1}, NormalisationCase{-30, 330},
                                         NormalisationCase{-360, 0}, NormalisationCase{-721, 359}));

// Both ends are compared for the first line; after one advance only the start is.
struct LineCase {
    int angle;
    Point start, end, afterAdvance;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "{angle " << c.angle << ", start "
        << "(" << c.start.x << ", " << c.start.y << ")"
        << ", end "
        << "(" << c.end.x << ", " << c.end.y << ")"
        << ", afterAdvance "
        << "(" << c.afterAdvance.x << ", " << c.afterAdvance.y << ")"
        << "}";
}

class StripeLineTest : public testing::TestWithParam<LineCase> {};

// Phase 30 in a 120 × 120 frame: the first line lies 30 pixels behind the entry edge and each
// following line one pixel further in the direction of motion.
TEST_P(StripeLineTest, StartsBehindTheEntryEdgeAndMovesWithTheAngle) {
    const LineCase c = GetParam();
    StripeLine line(movingDirectionClass(c.angle), c.angle, 30, 120, 120);
    EXPECT_EQ(line.start().x, c.start.x);
    EXPECT_EQ(line.start().y, c.start.y);
    EXPECT_EQ(line.end().x, c.end.x);
    EXPECT_EQ(line.end().y, c.end.y);
    line.advance();
    EXPECT_EQ(line.start().x, c.afterAdvance.x);
    EXPECT_EQ(line.start().y, c.afterAdvance.y);
}

// The ends lie at -1 and 121, just outside the 120 pixels, so that a line crosses the whole frame.
// Classes 2 and 3 enter from the far side, at 120 + 30 = 150. At 315 the line leans: its upper end
// is 30 pixels behind the edge and its lower end 120 pixels further back, at -150.
INSTANTIATE_TEST_SUITE_P(
    Directions, StripeLineTest,
    testing::Values(LineCase{0, {-30, 121}, {-30, -1}, {-29, 121}},    // vertical, moving right
                    LineCase{360, {-30, 121}, {-30, -1}, {-29, 121}},  // same as 0
                    LineCase{90, {121, 150}, {-1, 150}, {121, 149}},   // horizontal, moving up
                    LineCase{180, {150, -1}, {150, 121}, {149, -1}},   // vertical, moving left
                    LineCase{270, {-1, -30}, {121, -30}, {-1, -29}},   // horizontal, moving down
                    // Diagonal across the frame, perpendicular to the motion down and right.
                    LineCase{315, {-150, 121}, {-30, -1}, {-149, 121}}));

TEST(StripeLineTest, StopsOnceBothEndsAreWellPastTheFarEdge) {
    StripeLine line(1, 0, 0, 120, 120);
    int lines = 0;
    // reachesFrame is asked before each advance, so the line ends at the first position it
    // rejects, x = 125.
    while (line.reachesFrame()) {
        line.advance();
        ++lines;
    }
    EXPECT_EQ(lines, 125);  // from x = 0 up to x = 124, five pixels past the last column
    EXPECT_EQ(line.start().x, 125);
    EXPECT_EQ(line.end().x, 125);
}

// The counts differ by one because the frame's pixels run from 0 to 119. Coming from the left, x =
// 0 is already visible, so 30 lines precede it. Coming from below or from the right, position 120
// is still outside, so 150 to 120 makes 31.
TEST(StripeLineTest, CountsTheLinesWhollyBeforeTheFrame) {
    EXPECT_EQ(StripeLine(1, 0, 30, 120, 120).linesBeforeFrame(), 30);   // x from -30 to -1
    EXPECT_EQ(StripeLine(2, 90, 30, 120, 120).linesBeforeFrame(), 31);  // y from 150 to 120
    EXPECT_EQ(StripeLine(3, 180, 30, 120, 120).linesBeforeFrame(), 31);
    EXPECT_EQ(StripeLine(4, 270, 30, 120, 120).linesBeforeFrame(), 30);
    StripeLine line(1, 0, 30, 120, 120);
    // Advancing by that count in one call puts the line on the first visible column, with none
    // left to skip.
    line.advance(30);
    EXPECT_EQ(line.start().x, 0);
    EXPECT_EQ(line.linesBeforeFrame(), 0);
}

struct TileCase {
    int cycleLength, angle;
    int width, height, directionClass;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << "{cycleLength " << c.cycleLength << ", angle " << c.angle << ", width " << c.width
        << ", height " << c.height << ", directionClass " << c.directionClass << "}";
}

class StripeTileTest : public testing::TestWithParam<TileCase> {};

// The cycle length is passed in directly, so the tile is tested apart from stripe widths and
// counts.
TEST_P(StripeTileTest, RepeatsThePatternAcrossTheFrame) {
    const TileCase c = GetParam();
    const StripeTile tile = movingStripeTile(c.cycleLength, c.angle);
    EXPECT_EQ(tile.width, c.width);
    EXPECT_EQ(tile.height, c.height);
    EXPECT_EQ(tile.directionClass, c.directionClass);
}

// Along the main direction a tile holds two cycles: 2 * 20 = 40, or 2 * 2 = 4 for the short one.
// The other side is 10 for straight stripes and grows with the slant, to 21 at 45 degrees. Classes
// 2 and 4 swap the sides, so 30 degrees gives 40 × 36 and 60 degrees gives 36 × 40.
INSTANTIATE_TEST_SUITE_P(Angles, StripeTileTest,
                         testing::Values(TileCase{20, 315, 40, 21, 1},  // the defaults
                                         TileCase{20, 30, 40, 36, 1}, TileCase{20, 45, 40, 21, 1},
                                         TileCase{20, 90, 10, 40, 2}, TileCase{2, 90, 10, 4, 2},
                                         TileCase{20, 60, 36, 40, 2}, TileCase{20, 135, 40, 21, 3},
                                         TileCase{20, 180, 40, 10, 3}, TileCase{20, 225, 40, 21, 3},
                                         TileCase{20, 270, 10, 40, 4}, TileCase{20, 300, 36, 40, 4},
                                         TileCase{20, 0, 40, 10, 1},
                                         // Normalised first: 360 tiles like 0, 675 like 315.
                                         TileCase{20, 360, 40, 10, 1},
                                         TileCase{20, 675, 40, 21, 1}));

}  // namespace
}  // namespace plaxon
