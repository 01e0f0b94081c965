/*
 * Checks how a stripe pattern is unrolled into one cycle of bands, and how a band computes the
 * colour of a line. A cycle alternates solid bands, as long as the stripe width, with gradients as
 * long as the stripe distance, and its last gradient leads back to the first colour so that cycles
 * join up. Whether the background follows each colour or just the last one depends on the
 * background stripes flag. The cycle length is computed separately from the band list, so the two
 * are compared with each other.
 */
#include "core/anim/stripes/StripePattern.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

// The channels differ enough between these colours that a swapped or skipped colour shows up in a
// comparison.
constexpr Rgb kBg = makeRgb(0, 0, 255);
constexpr Rgb kC1 = makeRgb(255, 255, 0);
constexpr Rgb kC2 = makeRgb(255, 25, 255);
constexpr Rgb kC3 = makeRgb(0, 255, 0);
constexpr Rgb kC4 = makeRgb(255, 100, 150);
constexpr Rgb kC5 = makeRgb(10, 255, 200);

StripePattern pattern(int count, int width, int distance, bool backgroundStripes) {
    StripePattern p;
    p.stripeCount = count;
    p.stripeWidth = width;
    p.stripeDistance = distance;
    p.background = kBg;
    p.colors = {kC1, kC2, kC3, kC4, kC5};
    p.backgroundStripes = backgroundStripes;
    return p;
}

struct CycleCase {
    int count, width, distance;
    bool backgroundStripes;
    int length;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << "{count " << c.count << ", width " << c.width << ", distance " << c.distance
        << ", backgroundStripes " << testing::PrintToString(c.backgroundStripes) << ", length "
        << c.length << "}";
}

class CycleLengthTest : public testing::TestWithParam<CycleCase> {};

// cycleLength() and cycleBands() must agree, because a layout divides the turn by the first and
// draws the second. Both are held against the expected number, so a shared mistake is caught too.
TEST_P(CycleLengthTest, MatchesTheSumOfItsBands) {
    const CycleCase c = GetParam();
    const StripePattern p = pattern(c.count, c.width, c.distance, c.backgroundStripes);
    EXPECT_EQ(p.cycleLength(), c.length);
    int lines = 0;
    for (const StripeBand& band : p.cycleBands())
        lines += band.lines;
    EXPECT_EQ(lines, c.length);
}

// With background stripes a cycle is 2 × count × (width + distance), so 3 colours at 5 and 5 give
// 60. Without them the background comes once, which makes it (count + 1) × (width + distance), or
// 40. For one colour both formulas give 20.
INSTANTIATE_TEST_SUITE_P(Patterns, CycleLengthTest,
                         testing::Values(CycleCase{1, 5, 5, false, 20},
                                         CycleCase{1, 5, 5, true, 20}, CycleCase{1, 1, 0, false, 2},
                                         CycleCase{3, 5, 5, false, 40},
                                         CycleCase{3, 5, 5, true, 60},
                                         CycleCase{5, 5, 5, true, 100},
                                         CycleCase{2, 7, 0, false, 21}));

TEST(StripePatternTest, HugeStripesSaturateInsteadOfOverflowing) {
    // Each value fits an int, but width plus distance is already 4,000,000,000, beyond INT_MAX,
    // even before it is multiplied by the ten pairs of bands.
    const StripePattern p = pattern(5, 2'000'000'000, 2'000'000'000, true);
    EXPECT_GT(p.cycleLength(), 0);
}

void expectBand(const StripeBand& band, Rgb from, Rgb to, int lines, bool gradient) {
    EXPECT_EQ(band.from, from);
    EXPECT_EQ(band.to, to);
    EXPECT_EQ(band.lines, lines);
    EXPECT_EQ(band.gradient, gradient);
}

TEST(StripePatternTest, OneColourAlternatesWithTheBackground) {
    // With a single colour the background follows it either way, so the flag must not change the
    // bands.
    for (const bool backgroundStripes : {false, true}) {
        const auto bands = pattern(1, 5, 3, backgroundStripes).cycleBands();
        ASSERT_EQ(bands.size(), 4U);
        expectBand(bands[0], kC1, kC1, 5, false);
        expectBand(bands[1], kC1, kBg, 3, true);
        expectBand(bands[2], kBg, kBg, 5, false);
        expectBand(bands[3], kBg, kC1, 3, true);
    }
}

TEST(StripePatternTest, ColoursRunIntoEachOtherThenIntoTheBackground) {
    const auto bands = pattern(3, 4, 2, false).cycleBands();
    // Three colours plus one background make four solid bands, each followed by a gradient, hence
    // 8. The size is asserted first because the indexing below is unchecked.
    ASSERT_EQ(bands.size(), 8U);
    expectBand(bands[0], kC1, kC1, 4, false);
    expectBand(bands[1], kC1, kC2, 2, true);
    expectBand(bands[2], kC2, kC2, 4, false);
    expectBand(bands[3], kC2, kC3, 2, true);
    expectBand(bands[4], kC3, kC3, 4, false);
    expectBand(bands[5], kC3, kBg, 2, true);
    expectBand(bands[6], kBg, kBg, 4, false);
    expectBand(bands[7], kBg, kC1, 2, true);
}

TEST(StripePatternTest, BackgroundStripesSeparateEveryColourAndCloseOnTheFirst) {
    const auto bands = pattern(5, 4, 2, true).cycleBands();
    ASSERT_EQ(bands.size(), 20U);
    expectBand(bands[0], kC1, kC1, 4, false);
    expectBand(bands[1], kC1, kBg, 2, true);
    expectBand(bands[2], kBg, kBg, 4, false);
    expectBand(bands[3], kBg, kC2, 2, true);
    // Four bands per colour put the fifth colour's solid band at 4 × 4 = 16, and the final
    // gradient at 19.
    expectBand(bands[16], kC5, kC5, 4, false);
    expectBand(bands[19], kBg, kC1, 2, true);
}

// Lines count from 1, so line may run from 1 up to and including lines.
struct GradientCase {
    Rgb from, to;
    int lines, line;
    Rgb expected;
};

void PrintTo(const GradientCase& c, std::ostream* os) {
    *os << "{from " << colorText(c.from) << ", to " << colorText(c.to) << ", lines " << c.lines
        << ", line " << c.line << ", expected " << colorText(c.expected) << "}";
}

class GradientLineTest : public testing::TestWithParam<GradientCase> {};

TEST_P(GradientLineTest, StepsEachChannelByTheTruncatedDifference) {
    const GradientCase c = GetParam();
    // The step is the integer quotient of the channel difference and the line count, and is then
    // multiplied by the line number. Dividing after multiplying would give 100 rather than 99 in
    // the third case below.
    EXPECT_EQ(StripeBand::blend(c.from, c.to, c.lines).lineColor(c.line), c.expected);
}

// From blue to yellow in 5 lines each channel moves by 255 / 5 = 51, which divides evenly and so
// reaches the end colour. A falling channel truncates toward zero as well: -100 / 3 is -33, giving
// 67 after one line and 1 after three.
INSTANTIATE_TEST_SUITE_P(
    Lines, GradientLineTest,
    testing::Values(
        // The first line already moves one step away from the start colour.
        GradientCase{kBg, kC1, 5, 1, makeRgb(51, 51, 204)}, GradientCase{kBg, kC1, 5, 5, kC1},
        // 100 / 3 truncates to 33: the last line stops short of the end colour.
        GradientCase{makeRgb(0, 100, 0), makeRgb(100, 0, 0), 3, 3, makeRgb(99, 1, 0)},
        GradientCase{makeRgb(0, 100, 0), makeRgb(100, 0, 0), 3, 1, makeRgb(33, 67, 0)},
        // More lines than the difference: the steps truncate to 0.
        GradientCase{makeRgb(10, 10, 10), makeRgb(13, 7, 10), 5, 5, makeRgb(10, 10, 10)}));

TEST(StripePatternTest, SolidBandsKeepTheirColour) {
    EXPECT_EQ(StripeBand::solid(kC4, 5).lineColor(3), kC4);
}

}  // namespace
}  // namespace plaxon
