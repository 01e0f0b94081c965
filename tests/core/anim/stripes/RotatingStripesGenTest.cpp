/*
 * Tests stripes that turn as wedges about the centre of the picture, from their settings to the
 * written GIF. prepareSave corrects the speed and returns a plan or a failure; a
 * RotatingStripesFrames, built from the pattern, the size and the speed, works out the step along
 * the rim and draws single frames. Two helpers measure rotation: colorsAround reads the colours on
 * a circle, and bestShift finds how far one such ring is turned against another. The save tests go
 * through saveAnimation and decode the file it writes.
 */
#include "core/anim/stripes/RotatingStripesGen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/anim/stripes/RotatingStripesFrames.h"
#include "core/image/Canvas.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

constexpr Rgb kGreen = makeRgb(0x00, 0xff, 0x00);
constexpr Rgb kBlue = makeRgb(0x00, 0x00, 0xff);

TEST(RotatingStripesGenTest, StartsWithItsDefaults) {
    const RotatingStripesGen gen;
    EXPECT_EQ(gen.width(), 250);
    EXPECT_EQ(gen.height(), 150);
    EXPECT_EQ(gen.stripeCount(), 1);
    EXPECT_EQ(gen.stripeWidth(), 5);
    EXPECT_EQ(gen.stripeDistance(), 5);
    EXPECT_EQ(gen.backgroundColor(), kBlue);
    EXPECT_EQ(gen.stripeColor(1), kGreen);
    EXPECT_EQ(gen.stripeColor(2), makeRgb(0xff, 0x00, 0x00));
    EXPECT_EQ(gen.stripeColor(3), makeRgb(0xc8, 0x32, 0xc8));
    EXPECT_EQ(gen.stripeColor(4), makeRgb(0xff, 0xff, 0x00));
    EXPECT_EQ(gen.stripeColor(5), makeRgb(0x64, 0x19, 0xc8));
    EXPECT_FALSE(gen.backgroundStripes());
    EXPECT_EQ(gen.speed(), 20);
}

// The first three rows are settings, the last one holds the expected results. The cases are filled
// by position, so the order of the fields must match the table below.
struct RotatingPrepareCase {
    int width, height, count;
    bool backgroundStripes;
    int speed;
    int storedSpeed, step, delay, frames;
};

void PrintTo(const RotatingPrepareCase& c, std::ostream* os) {
    *os << "{width " << c.width << ", height " << c.height << ", count " << c.count
        << ", backgroundStripes " << testing::PrintToString(c.backgroundStripes) << ", speed "
        << c.speed << ", storedSpeed " << c.storedSpeed << ", step " << c.step << ", delay "
        << c.delay << ", frames " << c.frames << "}";
}

class RotatingStripesPrepareTest : public testing::TestWithParam<RotatingPrepareCase> {};

// The result is checked before the plan is read, because preparing can fail for sizes that a GIF
// cannot hold.
TEST_P(RotatingStripesPrepareTest, ComputesStepDelayAndFrames) {
    const RotatingPrepareCase c = GetParam();
    RotatingStripesGen gen;
    gen.setWidth(c.width);
    gen.setHeight(c.height);
    gen.setStripeCount(c.count);
    gen.setBackgroundStripes(c.backgroundStripes);
    gen.setSpeed(c.speed);
    const Result<AnimationPlan> prepared = gen.prepareSave();
    ASSERT_TRUE(prepared.isOk());
    const AnimationPlan& plan = prepared.value();
    EXPECT_EQ(gen.speed(), c.storedSpeed);
    EXPECT_EQ(plan.frameCount, c.frames);
    EXPECT_EQ(plan.delay, c.delay);
    EXPECT_EQ(plan.width, c.width);
    EXPECT_EQ(plan.height, c.height);
    // The plan does not contain the step, so it is read from frames built with the speed as
    // prepareSave stored it, not with the speed of the case.
    const RotatingStripesFrames frames(gen.pattern(), c.width, c.height, gen.speed());
    EXPECT_EQ(frames.timing().step, c.step);
}

// For one stripe at 120 × 120 the pattern repeats after 21 steps: step 1 gives 21 frames, step 2
// gives 10 and step 7 gives 3. The delay is 100 * step / speed, rounded down: 100 * 7 / 200 = 3.
// Speed 1 is raised to 3, for a delay of 33. Three stripes with background stripes make a longer
// cycle, hence 31 frames.
INSTANTIATE_TEST_SUITE_P(Settings, RotatingStripesPrepareTest,
                         testing::Values(RotatingPrepareCase{120, 120, 1, false, 20, 20, 2, 10, 10},
                                         RotatingPrepareCase{250, 150, 1, false, 20, 20, 2, 10, 10},
                                         RotatingPrepareCase{120, 120, 3, true, 20, 20, 2, 10, 31},
                                         RotatingPrepareCase{120, 120, 1, false, 1, 3, 1, 33, 21},
                                         // Step capped at F0 / 3 = 7.
                                         RotatingPrepareCase{120, 120, 1, false, 200, 200, 7, 3,
                                                             3}));

// The colours met going clockwise (on the screen) around a circle about the centre.
std::vector<Rgb> colorsAround(const Canvas& canvas, Point centre, double radius, int samples) {
    std::vector<Rgb> colors;
    for (int i = 0; i < samples; ++i) {
        // Sample 0 lies to the right of the centre, and a quarter of the samples later the point
        // is below it. The circle has to fit inside the canvas, since the coordinates are not
        // limited here.
        const double angle = 2 * std::numbers::pi * i / samples;  // y grows downwards: clockwise
        colors.push_back(
            canvas.pixel(centre.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                         centre.y + static_cast<int>(std::lround(radius * std::sin(angle)))));
    }
    return colors;
}

// The shift (in samples, positive clockwise) that best lays `before` over `after`.
int bestShift(const std::vector<Rgb>& before, const std::vector<Rgb>& after, int maxShift) {
    const int n = static_cast<int>(before.size());
    int best = 0;
    // Starting below 0 lets the first shift be taken even if it matches nothing.
    int bestMatches = -1;
    for (int shift = -maxShift; shift <= maxShift; ++shift) {
        int matches = 0;
        for (int i = 0; i < n; ++i) {
            // Adding n keeps the index from going negative: sample 0 with shift -3 of 720 becomes
            // 717.
            if (after[static_cast<std::size_t>((i + shift + n) % n)] ==
                before[static_cast<std::size_t>(i)]) {
                ++matches;
            }
        }
        if (matches > bestMatches) {
            bestMatches = matches;
            best = shift;
        }
    }
    return best;
}

TEST(RotatingStripesFramesTest, WedgesTurnClockwiseByTheStep) {
    RotatingStripesGen gen;
    gen.setWidth(120);
    gen.setHeight(120);
    gen.setSpeed(56);  // step 7 of 560 rim steps: 4.5 degrees per frame
    RotatingStripesFrames frames(gen.pattern(), 120, 120, gen.speed());
    // The expected shift below holds only for this step, so the test stops here if the timing
    // rules change.
    ASSERT_EQ(frames.timing().step, 7);
    Canvas first(120, 120);
    Canvas second(120, 120);
    frames.drawFrame(first, 0);
    frames.drawFrame(second, 1);
    constexpr int kSamples = 720;  // half a degree each
    const Point centre = frames.rim().centre();
    const int shift = bestShift(colorsAround(first, centre, 45, kSamples),
                                colorsAround(second, centre, 45, kSamples), 40);
    // 720 * 7 / 560 = 9 samples, positive because the turn is clockwise. A circle of radius 45 is
    // only about 283 pixels long, so several samples share a pixel and the result may be off by up
    // to 2.
    EXPECT_NEAR(shift, 9, 2);  // 7 / 560 of a turn
}

TEST(RotatingStripesFramesTest, TheFirstWedgeStartsRightOfTheCentreInTheFirstColour) {
    RotatingStripesGen gen;
    gen.setWidth(120);
    gen.setHeight(120);
    RotatingStripesFrames frames(gen.pattern(), 120, 120, gen.speed());
    Canvas canvas(120, 120);
    frames.drawFrame(canvas, 0);
    // Five solid lines from 1 to 5 steps below the horizontal: just below the right-hand ray.
    EXPECT_EQ(canvas.pixel(110, 62), kGreen);
    // The closing gradient, from the background back to green, lies just above it.
    const Rgb above = canvas.pixel(110, 59);
    EXPECT_NE(above, kGreen);
    // Green and blue both have no red, so any mixture of the two has none either, while both other
    // channels must be present.
    EXPECT_EQ(redOf(above), 0);
    EXPECT_GT(greenOf(above), 0);
    EXPECT_GT(blueOf(above), 0);
    EXPECT_EQ(canvas.pixel(110, 56), kBlue);
    // Nothing stays black.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x)
            ASSERT_NE(canvas.pixel(x, y), kBlack) << x << ", " << y;
    }
}

TEST(RotatingStripesGenTest, SavesALoopingGifThatTurnsClockwise) {
    const test::TestDir dir;
    RotatingStripesGen gen;
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    gen.setWidth(120);
    gen.setHeight(120);
    gen.setAnimationPath(dir.file("rotating-stripes.gif"));
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 10);
    EXPECT_EQ(saved->delay, 10);
    const test::DecodedGif gif = test::readGif(gen.animationPath());
    ASSERT_EQ(gif.frames.size(), 10U);
    // 0 stands for endless repetition.
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.frames[3].delay, 10);
    // The same pixel as in the canvas test above: the first wedge's pure green has to survive the
    // conversion to a GIF palette.
    EXPECT_EQ(gif.color(0, 110, 62), kGreen);
}

// A GIF stores its sides in 16 bits, so 65,535 is the largest possible. Preparing already fails
// for this width, and the save has to pass on a message that gives the reason.
TEST(RotatingStripesGenTest, FramesBeyondAGifsSidesAreRefused) {
    const test::TestDir dir;
    RotatingStripesGen gen;
    gen.setWidth(2'000'000'000);
    gen.setAnimationPath(dir.file("rotating-stripes-huge.gif"));
    EXPECT_FALSE(gen.prepareSave().isOk());
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find("too large"), std::string::npos);
}

// Five stripes, each followed by a background stripe, make ten bands of 50 + 10 steps. Those 600
// steps are more than the 560 of the rim at this size, so not even one cycle fits.
TEST(RotatingStripesGenTest, ACycleLongerThanTheTurnStillSaves) {
    const test::TestDir dir;
    RotatingStripesGen gen;
    gen.setWidth(120);
    gen.setHeight(120);
    gen.setStripeCount(5);
    gen.setBackgroundStripes(true);
    gen.setStripeWidth(50);
    gen.setStripeDistance(10);
    gen.setAnimationPath(dir.file("rotating-stripes-long.gif"));
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 280);  // one turn of 561 steps, 2 steps a frame
    // One cycle per turn: the first colour's wedge is drawn, then the cut.
    const RotatingStripesFrames frames(gen.pattern(), 120, 120, gen.speed());
    // The frame count alone would not show that the pattern was shortened to fit the turn, so the
    // layout is asked directly.
    EXPECT_TRUE(frames.layout().cutsCycle());
}

}  // namespace
}  // namespace plaxon
