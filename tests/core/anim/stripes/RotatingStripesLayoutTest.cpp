/*
 * Checks how stripe cycles are fitted into one turn of a path around the picture's rim, and how
 * that path runs. The rim yields a number of turn steps, the layout divides them by the pattern's
 * cycle length, and the remainder is spread in two stages: first as counters that lengthen a band
 * in each cycle, then as single extra lines given to some cycles. A spacer driven by the layout's
 * spread ratio picks those cycles, and the layout's band list shows where the added lines land.
 * The tests need the steps used per turn to add up to the turn's length.
 */
#include "core/anim/stripes/RotatingStripesLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/anim/stripes/RimPath.h"

namespace plaxon {
namespace {

// Five colours are filled in whatever the count, so a test may raise count to 5; band lists are
// expected to draw on just the first count of them.
StripePattern pattern(int count, int width, int distance, bool backgroundStripes) {
    StripePattern p;
    p.stripeCount = count;
    p.stripeWidth = width;
    p.stripeDistance = distance;
    p.background = makeRgb(0, 0, 255);
    p.colors = {makeRgb(0, 255, 0), makeRgb(255, 0, 0), makeRgb(200, 50, 200), makeRgb(255, 255, 0),
                makeRgb(100, 25, 200)};
    p.backgroundStripes = backgroundStripes;
    return p;
}

// Which of the turn's whole cycles get the extra line.
std::vector<int> extraLineCycles(const RotatingStripesLayout& layout) {
    std::vector<int> cycles;
    // The spacer carries state from call to call, so each turn needs a fresh one and exactly one
    // next() per cycle, in order. For 946 steps the ratio is 47 / 6 = 7.83, whose multiples 0,
    // 7.83, 15.67, 23.5, 31.33 and 39.17 truncate to cycles 0, 7, 15, 23, 31 and 39.
    ExtraLineSpacer spacer(layout.spreadRatio);
    for (int k = 0; k < layout.cycles; ++k) {
        if (spacer.next())
            cycles.push_back(k);
    }
    return cycles;
}

// The first six fields are inputs and the rest expected results. The cases below fill them by
// position, so a new field must be added to each case in the same place.
struct LayoutCase {
    int width, height, count, stripeWidth, distance;
    bool backgroundStripes;
    int radius, turnSteps, cycleLength, cycles, leftOver, frameSpan;
    std::vector<int> extraCycles;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "{width " << c.width << ", height " << c.height << ", count " << c.count
        << ", stripeWidth " << c.stripeWidth << ", distance " << c.distance
        << ", backgroundStripes " << testing::PrintToString(c.backgroundStripes) << ", radius "
        << c.radius << ", turnSteps " << c.turnSteps << ", cycleLength " << c.cycleLength
        << ", cycles " << c.cycles << ", leftOver " << c.leftOver << ", frameSpan " << c.frameSpan
        << ", extraCycles " << testing::PrintToString(c.extraCycles) << "}";
}

class RotatingStripesLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RotatingStripesLayoutTest, FitsWholeCyclesIntoOneTurn) {
    const LayoutCase& c = GetParam();
    const RimPath rim(c.width, c.height);
    EXPECT_EQ(rim.radius(), c.radius);
    EXPECT_EQ(rim.turnSteps(), c.turnSteps);
    // The layout gets the rim's own step count rather than c.turnSteps, so the two classes are
    // tested together.
    const auto layout = RotatingStripesLayout::compute(
        pattern(c.count, c.stripeWidth, c.distance, c.backgroundStripes), rim.turnSteps());
    EXPECT_EQ(layout.cycleLength, c.cycleLength);
    EXPECT_EQ(layout.cycles, c.cycles);
    EXPECT_EQ(layout.leftOver, c.leftOver);
    EXPECT_EQ(layout.frameSpan, c.frameSpan);
    EXPECT_EQ(extraLineCycles(layout), c.extraCycles);
}

// In the third case 560 = 9 × 60 + 20. Raising two band counters costs 9 steps each, 18 in all,
// and the last 2 steps become extra lines in cycles 0 and 4. The frame span of 63 is the 60 lines
// plus the two counters plus one. With nothing left over, as in the first case, cycle 0 still gets
// a line.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RotatingStripesLayoutTest,
    testing::Values(
        // The dialog's starting values.
        LayoutCase{120, 120, 1, 5, 5, false, 86, 560, 20, 28, 0, 21, {0}},
        // The generator's own size.
        LayoutCase{250, 150, 1, 5, 5, false, 147, 946, 20, 47, 6, 21, {0, 7, 15, 23, 31, 39}},
        LayoutCase{120, 120, 3, 5, 5, true, 86, 560, 60, 9, 20, 63, {0, 4}}));

TEST(RimPathTest, StepsAreALittleLongerThanOnePixel) {
    EXPECT_NEAR(RimPath(120, 120).stepLength(), 1.0000676, 1e-7);
}

TEST(RimPathTest, StartsRightOfTheCentreAndRunsClockwise) {
    const RimPath rim(120, 120);
    EXPECT_EQ(rim.centre().x, 60);
    EXPECT_EQ(rim.centre().y, 60);
    // The start lies one pixel outside the radius of 86, level with y = 0; path points are
    // relative to the centre, not to the picture's corner.
    Point point = rim.start();
    EXPECT_EQ(point.x, 87);
    EXPECT_EQ(point.y, 0);
    point = rim.next(point);  // down the right-hand side first
    EXPECT_EQ(point.x, 87);
    EXPECT_EQ(point.y, 1);
    // Counting starts at 1 because one step was already taken above, which makes turnSteps() steps
    // in total.
    for (int i = 1; i < rim.turnSteps(); ++i)
        point = rim.next(point);
    // A turn ends a few pixels further out than it began.
    EXPECT_EQ(point.x, rim.radius() + 5);
    EXPECT_EQ(point.y, 0);
}

// The 20 left-over steps pay for two rounds of 9, one per cycle: the first solid band, then the
// first background band. Two steps remain unspread, and 9 cycles / 2 gives the ratio 4.5.
TEST(RotatingStripesLayoutTest, SpreadsLeftOverStepsOverSolidAndBackgroundBands) {
    const auto layout = RotatingStripesLayout::compute(pattern(3, 5, 5, true), 560);
    EXPECT_EQ(layout.solidExtra[0], 1);
    EXPECT_EQ(layout.backgroundExtra[0], 1);
    EXPECT_EQ(layout.gradientExtra[0], 0);
    EXPECT_EQ(layout.solidExtra[1], 0);
    EXPECT_EQ(layout.unspread, 2);
    EXPECT_DOUBLE_EQ(layout.spreadRatio, 4.5);
}

// 560 is exactly 28 × 20, so the ratio divides by zero left-over steps; callers must cope with
// infinity.
TEST(RotatingStripesLayoutTest, NothingLeftOverGivesAnInfiniteSpreadRatio) {
    const auto layout = RotatingStripesLayout::compute(pattern(1, 5, 5, false), 560);
    EXPECT_TRUE(std::isinf(layout.spreadRatio));
}

TEST(RotatingStripesLayoutTest, WithoutGradientsNoGradientCounterRises) {
    // 560 = 4 × 120 + 80: plenty left over to spread, over two colours and the background.
    const StripePattern p = pattern(2, 30, 0, true);
    const auto layout = RotatingStripesLayout::compute(p, 560);
    EXPECT_EQ(layout.cycles, 4);
    EXPECT_EQ(layout.leftOver, 80);
    EXPECT_LE(layout.unspread, 4);
    // A distance of 0 means there are no gradients to lengthen, so the left-over steps have to go
    // to the solid and background counters instead.
    for (const int count : layout.gradientExtra)
        EXPECT_EQ(count, 0);
    EXPECT_GT(layout.solidExtra[2], 0);  // groups run up to the stripe count itself
    const auto plain = layout.cycleBands(p, false);
    const auto extra = layout.cycleBands(p, true);
    EXPECT_EQ(plain[3].lines, 0);
    EXPECT_EQ(extra[3].lines, 1);  // only the closing gradient of the first colour
    EXPECT_EQ(extra[7].lines, 0);
}

TEST(RotatingStripesLayoutTest, ExtraCountersLengthenTheirBands) {
    const StripePattern p = pattern(3, 5, 5, true);
    const auto layout = RotatingStripesLayout::compute(p, 560);
    const auto bands = layout.cycleBands(p, true);
    // ASSERT stops the test here on a wrong size, before the indexing below could run past the
    // end. Three colours give four bands each: solid, gradient out, background, gradient in.
    ASSERT_EQ(bands.size(), 12U);
    EXPECT_EQ(bands[0].lines, 6);  // solid extra
    EXPECT_EQ(bands[1].lines, 5);
    EXPECT_EQ(bands[2].lines, 6);  // background extra
    EXPECT_EQ(bands[3].lines, 6);  // the cycle's extra line
    EXPECT_EQ(bands[4].lines, 5);
    EXPECT_EQ(bands[7].lines, 5);
}

TEST(RotatingStripesLayoutTest, ColoursWithoutBackgroundStripesCloseThroughTheBackground) {
    const StripePattern p = pattern(3, 5, 5, false);
    RotatingStripesLayout layout = RotatingStripesLayout::compute(p, 560);
    // 560 = 14 × 40 leaves nothing to spread, so the counter is set by hand. Index 3 is the stripe
    // count, one past the last colour's index, and turns the 5 lines of bands[5] into 7.
    layout.gradientExtra[3] = 2;  // read by the gradient into the background
    const auto bands = layout.cycleBands(p, true);
    ASSERT_EQ(bands.size(), 8U);
    EXPECT_EQ(bands[5].from, p.colors[2]);
    EXPECT_EQ(bands[5].to, p.background);
    EXPECT_EQ(bands[5].lines, 7);
    EXPECT_EQ(bands[7].from, p.background);
    EXPECT_EQ(bands[7].to, p.colors[0]);
    EXPECT_EQ(bands[7].lines, 6);
}

TEST(RotatingStripesLayoutTest, FiveColoursWithBackgroundStripesCloseOnTheFirstColour) {
    const StripePattern p = pattern(5, 5, 5, true);
    const auto layout = RotatingStripesLayout::compute(p, 946);
    const auto bands = layout.cycleBands(p, false);
    ASSERT_EQ(bands.size(), 20U);
    // The gradient after the last colour must wrap round to colour 0, not read a sixth colour, or
    // the next cycle would start with a jump.
    EXPECT_EQ(bands[19].from, p.background);
    EXPECT_EQ(bands[19].to, p.colors[0]);
}

TEST(RotatingStripesLayoutTest, ACycleLongerThanTheTurnIsDrawnOncePerTurn) {
    // Five colours with background stripes, width plus distance 60: 600 lines, 560 steps.
    const auto layout = RotatingStripesLayout::compute(pattern(5, 50, 10, true), 560);
    // 560 / 600 gives no whole cycle, so the frames span the whole turn plus one step, 561,
    // instead of one cycle.
    EXPECT_TRUE(layout.cutsCycle());
    EXPECT_EQ(layout.cycles, 0);
    EXPECT_EQ(layout.frameSpan, 561);
    EXPECT_TRUE(std::isinf(layout.spreadRatio));
}

}  // namespace
}  // namespace plaxon
