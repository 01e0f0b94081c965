/*
 * Tests the moving stripes from their settings through to the written GIF. Setters clamp and
 * store; prepareSave then derives the angle, direction class, phase, step, delay and frame count,
 * which a MovingStripesFrames takes over to draw single phases. The drawing tests therefore call
 * prepareSave before they build the frames, and compare canvases without writing a file. The save
 * tests run the whole path with saveAnimation and read the GIF back. The phase ties these
 * together: it starts at the period plus a margin and falls by one step per frame, which moves the
 * stripes forward.
 */
#include "core/anim/stripes/MovingStripesGen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/anim/stripes/MovingStripesFrames.h"
#include "core/image/Canvas.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

constexpr Rgb kYellow = makeRgb(0xff, 0xff, 0x00);
constexpr Rgb kBlue = makeRgb(0x00, 0x00, 0xff);

// The direction class and frame count are 0 here because they are derived values, which stay empty
// until tile or prepareSave computes them. Stripe colours are numbered from 1.
TEST(MovingStripesGenTest, StartsWithItsDefaults) {
    const MovingStripesGen gen;
    EXPECT_EQ(gen.width(), 120);
    EXPECT_EQ(gen.height(), 120);
    EXPECT_EQ(gen.stripeCount(), 1);
    EXPECT_EQ(gen.angle(), 315);
    EXPECT_EQ(gen.stripeWidth(), 5);
    EXPECT_EQ(gen.stripeDistance(), 5);
    EXPECT_EQ(gen.backgroundColor(), kBlue);
    EXPECT_EQ(gen.stripeColor(1), kYellow);
    EXPECT_EQ(gen.stripeColor(2), makeRgb(0xff, 0x19, 0xff));
    EXPECT_EQ(gen.stripeColor(3), makeRgb(0x00, 0xff, 0x00));
    EXPECT_EQ(gen.stripeColor(4), makeRgb(0xff, 0x64, 0x96));
    EXPECT_EQ(gen.stripeColor(5), makeRgb(0x0a, 0xff, 0xc8));
    EXPECT_FALSE(gen.backgroundStripes());
    EXPECT_EQ(gen.speed(), 20);
    EXPECT_EQ(gen.tableWidth(), 450);
    EXPECT_EQ(gen.tableHeight(), 200);
    EXPECT_EQ(gen.border(), 5);
    EXPECT_EQ(gen.directionClass(), 0);
    EXPECT_EQ(gen.frameCount(), 0);
}

TEST(MovingStripesGenTest, SettersClampSilently) {
    MovingStripesGen gen;
    gen.setWidth(0);
    EXPECT_EQ(gen.width(), 5);
    gen.setStripeCount(0);
    EXPECT_EQ(gen.stripeCount(), 1);
    gen.setStripeCount(6);
    EXPECT_EQ(gen.stripeCount(), 5);
    gen.setAngle(-30);
    EXPECT_EQ(gen.angle(), 0);
    gen.setAngle(400);  // normalised only by a save
    EXPECT_EQ(gen.angle(), 400);
    gen.setStripeWidth(0);
    EXPECT_EQ(gen.stripeWidth(), 1);
    gen.setStripeDistance(-1);
    EXPECT_EQ(gen.stripeDistance(), 0);
    gen.setSpeed(0);
    EXPECT_EQ(gen.speed(), 1);
    // Reading colour 5 afterwards shows that an index above the range is ignored, not clamped to
    // the last colour.
    gen.setStripeColor(6, kBlue);  // no such colour
    EXPECT_EQ(gen.stripeColor(5), makeRgb(0x0a, 0xff, 0xc8));
}

// The first row holds the settings, the second the values expected after prepareSave. The cases
// fill the fields by position, so a change of order here silently shifts the numbers in the table.
struct PrepareCase {
    int angle, stripeWidth, stripeDistance, speed;
    int storedAngle, directionClass, period, storedSpeed, step, delay, frames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; otherwise a failing case is printed as raw bytes.
void PrintTo(const PrepareCase& c, std::ostream* os) {
    *os << "{angle " << c.angle << ", stripeWidth " << c.stripeWidth << ", stripeDistance "
        << c.stripeDistance << ", speed " << c.speed << ", storedAngle " << c.storedAngle
        << ", directionClass " << c.directionClass << ", period " << c.period << ", storedSpeed "
        << c.storedSpeed << ", step " << c.step << ", delay " << c.delay << ", frames " << c.frames
        << "}";
}

class MovingStripesPrepareTest : public testing::TestWithParam<PrepareCase> {};

TEST_P(MovingStripesPrepareTest, ComputesTheWorkingValues) {
    const PrepareCase c = GetParam();
    MovingStripesGen gen;
    gen.setAngle(c.angle);
    gen.setStripeWidth(c.stripeWidth);
    gen.setStripeDistance(c.stripeDistance);
    gen.setSpeed(c.speed);
    const AnimationPlan plan = gen.prepareSave();
    EXPECT_EQ(gen.angle(), c.storedAngle);
    EXPECT_EQ(gen.directionClass(), c.directionClass);
    EXPECT_EQ(gen.periodPlusMargin(), c.period);
    // Drawing starts a full period behind the entry edge, so the first frame is already covered
    // with stripes.
    EXPECT_EQ(gen.phase(), c.period);
    EXPECT_EQ(gen.speed(), c.storedSpeed);
    EXPECT_EQ(gen.step(), c.step);
    EXPECT_EQ(gen.delay(), c.delay);
    EXPECT_EQ(gen.frameCount(), c.frames);
    EXPECT_EQ(plan.frameCount, c.frames);
    EXPECT_EQ(plan.delay, c.delay);
    EXPECT_EQ(plan.width, 120);
    EXPECT_EQ(plan.height, 120);
    EXPECT_EQ(plan.fill, kBlack);
}

// With stripe and distance 5, a cycle is stripe, gradient, background, gradient: 4 * 5 = 20 lines,
// and the period adds a margin of 10. The delay is 100 * step / speed in whole hundredths: 100 * 1
// / 3 = 33, and 100 * 10 / 1010 = 0. The frame count is cycle / step, so a step of 2 gives 10
// frames. At speeds 100 and 1010 the step stops at 10, half a cycle, which leaves two frames.
INSTANTIATE_TEST_SUITE_P(
    Settings, MovingStripesPrepareTest,
    testing::Values(PrepareCase{315, 5, 5, 20, 315, 1, 30, 20, 2, 10, 10},  // the defaults
                    PrepareCase{315, 5, 5, 3, 315, 1, 30, 3, 1, 33, 20},
                    PrepareCase{315, 5, 5, 1, 315, 1, 30, 3, 1, 33, 20},  // speed stored as 3
                    PrepareCase{315, 5, 5, 100, 315, 1, 30, 100, 10, 10, 2},
                    PrepareCase{315, 5, 5, 1010, 315, 1, 30, 1010, 10, 0, 2},
                    PrepareCase{400, 5, 5, 20, 40, 1, 30, 20, 2, 10, 10},
                    PrepareCase{720, 5, 5, 20, 360, 1, 30, 20, 2, 10, 10},
                    PrepareCase{45, 5, 5, 20, 45, 1, 30, 20, 2, 10, 10},
                    PrepareCase{135, 5, 5, 20, 135, 3, 30, 20, 2, 10, 10},
                    PrepareCase{225, 5, 5, 20, 225, 3, 30, 20, 2, 10, 10},
                    PrepareCase{90, 5, 5, 20, 90, 2, 30, 20, 2, 10, 10},
                    PrepareCase{270, 5, 5, 20, 270, 4, 30, 20, 2, 10, 10},
                    // A cycle of 2 lines at speed 24: no whole step fits, no frames.
                    PrepareCase{315, 1, 0, 24, 315, 1, 12, 24, 3, 12, 0}));

// The tile size depends on the cycle length and the angle. The defaults have a cycle of 20 lines;
// stripe width 1 with distance 0 has one of 2 lines, whose tile at 90 degrees is only 4 high. That
// is below the setter's minimum of 5, so tile must store the size without going through setHeight.
TEST(MovingStripesGenTest, TileStoresTheSizeWithoutLimits) {
    MovingStripesGen gen;
    gen.tile();
    EXPECT_EQ(gen.width(), 40);
    EXPECT_EQ(gen.height(), 21);
    EXPECT_EQ(gen.directionClass(), 1);

    gen.setStripeWidth(1);
    gen.setStripeDistance(0);
    gen.setAngle(90);
    gen.tile();
    EXPECT_EQ(gen.width(), 10);
    EXPECT_EQ(gen.height(), 4);
    EXPECT_EQ(gen.directionClass(), 2);
    gen.setHeight(gen.height());  // as the dialog's field does
    EXPECT_EQ(gen.height(), 5);
}

// 675 degrees must give the same tile as 315, even though setAngle stores it as it is.
TEST(MovingStripesGenTest, TileNormalisesTheAngleAsTheSaveDoes) {
    MovingStripesGen gen;
    gen.setAngle(315 + 360);
    gen.tile();
    EXPECT_EQ(gen.width(), 40);
    EXPECT_EQ(gen.height(), 21);
}

Canvas drawnFrame(const MovingStripesFrames& frames, int phase) {
    Canvas canvas(60, 60);
    frames.drawPhase(canvas, phase);
    return canvas;
}

struct MotionCase {
    int angle, dx, dy;  // where a pixel moves from one frame to the next, per step
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << "{angle " << c.angle << ", dx " << c.dx << ", dy " << c.dy << "}";
}

class MovingStripesMotionTest : public testing::TestWithParam<MotionCase> {};

// Both frames come from one MovingStripesFrames, built after prepareSave because the direction
// class, period and step are not valid before it. The test covers straight directions only, where
// a step moves the stripes by whole pixels and the two canvases can be compared exactly.
TEST_P(MovingStripesMotionTest, EachFrameMovesTheStripesOneStepAlongTheAngle) {
    const MotionCase c = GetParam();
    MovingStripesGen gen;
    gen.setAngle(c.angle);
    gen.setStripeCount(3);
    gen.prepareSave();
    MovingStripesFrames frames(gen.pattern(), gen.directionClass(), gen.angle(),
                               gen.periodPlusMargin(), gen.step());
    Canvas first(60, 60);
    Canvas second(60, 60);
    frames.drawFrame(first, 0);
    frames.drawFrame(second, 1);
    const int step = gen.step();
    int compared = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int tx = x + c.dx * step;
            const int ty = y + c.dy * step;
            // Pixels that leave the canvas have no counterpart in the second frame. With step 2,
            // one strip of 2 × 60 pixels drops out, which leaves 58 * 60 = 3480 comparisons, above
            // the 3000 demanded below.
            if (tx < 0 || ty < 0 || tx >= 60 || ty >= 60)
                continue;
            ASSERT_EQ(second.pixel(tx, ty), first.pixel(x, y)) << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 3000);
    // A canvas of a single colour would pass the loop above; a pixel that changes between the
    // frames rules that out.
    EXPECT_NE(second.pixel(30, 30), first.pixel(30, 30));  // and they did move
}

// y grows downwards, so 90 degrees, which moves up, has dy = -1 and 270 has dy = 1.
INSTANTIATE_TEST_SUITE_P(Directions, MovingStripesMotionTest,
                         testing::Values(MotionCase{0, 1, 0}, MotionCase{90, 0, -1},
                                         MotionCase{180, -1, 0}, MotionCase{270, 0, 1},
                                         MotionCase{360, 1, 0}));

// The last saved frame has phase period - (frameCount - 1) * step. The frame one step later must
// equal the first one, or the GIF would jump each time it starts again.
TEST(MovingStripesFramesTest, OneCycleLaterThePictureRepeats) {
    MovingStripesGen gen;
    gen.setStripeCount(3);
    gen.prepareSave();
    MovingStripesFrames frames(gen.pattern(), gen.directionClass(), gen.angle(),
                               gen.periodPlusMargin(), gen.step());
    const Canvas first = drawnFrame(frames, gen.periodPlusMargin());
    const Canvas afterLast =
        drawnFrame(frames, gen.periodPlusMargin() - gen.frameCount() * gen.step());
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(afterLast.pixel(x, y), first.pixel(x, y));
    }
}

TEST(MovingStripesFramesTest, BandsFollowEachOtherWithTheirGradients) {
    // Angle 0, phase 30: one cycle of 20 columns starts at x = -30, so a cycle starts at x = 10.
    MovingStripesGen gen;
    gen.setAngle(0);
    gen.prepareSave();
    MovingStripesFrames frames(gen.pattern(), gen.directionClass(), gen.angle(),
                               gen.periodPlusMargin(), gen.step());
    const Canvas canvas = drawnFrame(frames, 30);
    for (int y : {0, 30, 59}) {
        for (int x = 10; x < 15; ++x)
            EXPECT_EQ(canvas.pixel(x, y), kYellow);
        // The gradient takes five equal parts from yellow to blue. At x = 15 one part is done: 255
        // * 4 / 5 = 204 for red and green, 255 / 5 = 51 for blue. At x = 17 three parts are done,
        // giving 102 and 153, and at x = 19 the background is reached.
        EXPECT_EQ(canvas.pixel(15, y), makeRgb(204, 204, 51));
        EXPECT_EQ(canvas.pixel(17, y), makeRgb(102, 102, 153));
        EXPECT_EQ(canvas.pixel(19, y), kBlue);
        for (int x = 20; x < 25; ++x)
            EXPECT_EQ(canvas.pixel(x, y), kBlue);
        // The way back mirrors the first gradient: one part towards yellow here, and pure yellow
        // at x = 29, so the next cycle at x = 30 joins without an edge.
        EXPECT_EQ(canvas.pixel(25, y), makeRgb(51, 51, 204));
        EXPECT_EQ(canvas.pixel(29, y), kYellow);
    }
}

// A black pixel means that no line reached it: neither the yellow stripe, nor this background, nor
// a mixture of the two is black. Slanted angles matter most, since their lines have to reach into
// the corners.
TEST(MovingStripesFramesTest, EveryPixelIsCoveredAtEveryAngle) {
    MovingStripesGen gen;
    gen.setBackgroundColor(makeRgb(1, 2, 3));
    for (int angle = 0; angle <= 360; angle += 15) {
        gen.setAngle(angle);
        gen.prepareSave();
        MovingStripesFrames frames(gen.pattern(), gen.directionClass(), gen.angle(),
                                   gen.periodPlusMargin(), gen.step());
        // The second value is where a save with the default stripes ends, 30 - 10 * 2, with the
        // first line only 10 pixels behind the edge.
        for (const int phase : {gen.periodPlusMargin(), 10}) {
            const Canvas canvas = drawnFrame(frames, phase);
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 60; ++x) {
                    ASSERT_NE(canvas.pixel(x, y), kBlack) << angle << ": " << x << ", " << y;
                }
            }
        }
    }
}

TEST(MovingStripesGenTest, SavesALoopingGifWhoseFramesMoveByTheStep) {
    const test::TestDir dir;
    MovingStripesGen gen;
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    gen.setAngle(0);
    gen.setWidth(40);
    gen.setHeight(20);
    gen.setAnimationPath(dir.file("moving-stripes.gif"));
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 10);
    EXPECT_EQ(saved->delay, 10);
    // The save itself counts the phase down, by step 2 for each of the 10 frames.
    EXPECT_EQ(gen.phase(), 30 - 10 * 2);

    const test::DecodedGif gif = test::readGif(gen.animationPath());
    ASSERT_EQ(gif.frames.size(), 10U);
    EXPECT_EQ(gif.width, 40);
    EXPECT_EQ(gif.height, 20);
    // A loop count of 0 in a GIF means that it repeats without end.
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.frames[0].delay, 10);
    for (std::size_t frame = 0; frame + 1 < 10; ++frame) {
        for (int x = 0; x + 2 < 40; ++x) {
            // At angle 0 the stripes are vertical, so one row stands for all of them. Each frame
            // is the previous one moved right by the step of 2.
            ASSERT_EQ(gif.color(frame + 1, x + 2, 7), gif.color(frame, x, 7)) << frame;
        }
    }
    // Phase 30 puts the start of a cycle at x = 10.
    EXPECT_EQ(gif.color(0, 10, 0), kYellow);
    EXPECT_EQ(gif.color(0, 15, 0), makeRgb(204, 204, 51));
    EXPECT_EQ(gif.color(0, 20, 0), kBlue);
}

// The cycle has 2 lines and the step is 3, so 2 / 3 gives no frames. The generator keeps that 0,
// while the save still writes one picture so that the file is a valid GIF.
TEST(MovingStripesGenTest, NoWholeStepInACycleWritesASingleFrame) {
    const test::TestDir dir;
    MovingStripesGen gen;
    gen.setStripeWidth(1);
    gen.setStripeDistance(0);
    gen.setSpeed(24);
    gen.setAnimationPath(dir.file("moving-stripes-one.gif"));
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(gen.frameCount(), 0);
    EXPECT_EQ(test::readGif(gen.animationPath()).frames.size(), 1U);
}

// The cycle is 2 * (100,000,000 + 5) lines long, which at 2 lines a frame would take about 100
// million frames. The save has to stop at 500 and must not walk through all the lines that lie
// outside the 20 × 20 picture.
TEST(MovingStripesGenTest, HugeStripesDrawOnlyWhatTheFrameShows) {
    const test::TestDir dir;
    MovingStripesGen gen;
    gen.setWidth(20);
    gen.setHeight(20);
    gen.setStripeWidth(100'000'000);
    gen.setAnimationPath(dir.file("moving-stripes-huge.gif"));
    const Result<SaveSummary> saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 500);
}

TEST(MovingStripesGenTest, AnUnwritablePathFails) {
    const test::TestDir dir;
    MovingStripesGen gen;
    // This folder is not created beforehand, so the file cannot be opened, and the failure has to
    // come back in the result.
    gen.setAnimationPath(dir.file("no-such-folder/moving.gif"));
    EXPECT_FALSE(saveAnimation(gen).isOk());
}

}  // namespace
}  // namespace plaxon
