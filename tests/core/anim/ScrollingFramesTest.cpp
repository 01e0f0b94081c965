#include "core/anim/ScrollingFrames.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/anim/GeneratorBase.h"
#include "core/image/Image.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

struct ScrollCase {
    int width;
    int height;
    int angle;
    int speed;
    ScrollClass direction;
    int step;
    int frames;
    int wraps;
    std::vector<int> shiftsRight;  // P of the first frames
    std::vector<int> shiftsDown;   // O of the first frames
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << "{width " << c.width << ", height " << c.height << ", angle " << c.angle << ", speed "
        << c.speed << ", direction " << static_cast<int>(c.direction) << ", step " << c.step
        << ", frames " << c.frames << ", wraps " << c.wraps << ", shiftsRight "
        << testing::PrintToString(c.shiftsRight) << ", shiftsDown "
        << testing::PrintToString(c.shiftsDown) << "}";
}

class ScrollPlanTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollPlanTest, MatchesTheLoop) {
    const ScrollCase& c = GetParam();
    const ScrollPlan plan = computeScrollPlan(c.width, c.height, c.angle, c.speed);
    EXPECT_EQ(plan.direction, c.direction);
    EXPECT_EQ(plan.step, c.step);
    EXPECT_EQ(plan.frames, c.frames);
    EXPECT_EQ(plan.wraps, c.wraps);
    for (std::size_t i = 0; i < c.shiftsRight.size(); ++i) {
        EXPECT_EQ(plan.shiftRight(static_cast<int>(i)), c.shiftsRight[i]) << "frame " << i;
        EXPECT_EQ(plan.shiftDown(static_cast<int>(i)), c.shiftsDown[i]) << "frame " << i;
    }
}

constexpr auto kGeneral = ScrollClass::General;
constexpr auto kRight = ScrollClass::Right;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollPlanTest,
    ::testing::Values(
        ScrollCase{200, 200, 315, 20, kGeneral, 3, 66, 1, {0, 3, 6, 9}, {0, 2, 5, 8}},
        ScrollCase{200, 200, 30, 20, kGeneral, 3, 115, 1, {0, 1, 3, 5}, {200, 199, 197, 195}},
        ScrollCase{256, 256, 315, 30, kGeneral, 4, 64, 1, {0, 4, 8, 12}, {0, 3, 7, 11}},
        ScrollCase{200, 200, 0, 20, kRight, 3, 66, 0, {0, 3, 6, 9}, {0, 0, 0, 0}},
        ScrollCase{200, 200, 2, 20, kRight, 3, 66, 0, {0, 3}, {0, 0}},
        ScrollCase{200, 200, 360, 20, kRight, 3, 66, 0, {0, 3}, {0, 0}},
        ScrollCase{200, 200, 361, 20, kRight, 3, 66, 0, {0, 3}, {0, 0}},
        ScrollCase{200, 100, 90, 20, ScrollClass::Up, 3, 33, 0, {0, 0, 0}, {100, 97, 94}},
        ScrollCase{200, 100, 180, 20, ScrollClass::Left, 3, 66, 0, {200, 197, 194}, {0, 0, 0}},
        ScrollCase{200, 100, 270, 20, ScrollClass::Down, 3, 33, 0, {0, 0, 0}, {0, 3, 6}},
        ScrollCase{200, 200, 86, 5, ScrollClass::Up, 1, 200, 0, {0, 0}, {200, 199}},
        ScrollCase{200, 200, 94, 5, ScrollClass::Up, 1, 200, 0, {0, 0}, {200, 199}},
        ScrollCase{200, 200, 0, 100000, kRight, 51, 3, 0, {0, 51, 102}, {0, 0, 0}}));

TEST(ScrollPlanTest, NormalisesTheAngle) {
    EXPECT_EQ(computeScrollPlan(200, 200, 361, 20).angle, 1);
    EXPECT_EQ(computeScrollPlan(200, 200, 720, 20).angle, 360);
    EXPECT_EQ(computeScrollPlan(200, 200, 360, 20).angle, 360);
    EXPECT_EQ(computeScrollPlan(200, 200, 85, 20).direction, ScrollClass::General);
    EXPECT_EQ(computeScrollPlan(200, 200, 95, 20).direction, ScrollClass::General);
}

TEST(ScrollPlanTest, AdjustedAxisClosesTheLoop) {
    const ScrollPlan plan = computeScrollPlan(200, 200, 315, 20);
    EXPECT_NEAR(plan.dx, 200.0 / 66, 1e-12);
    EXPECT_NEAR(plan.dy, 2.999996, 1e-6);
    EXPECT_EQ(plan.shiftRight(plan.frames), 0);  // back where it started
}

class ScrollingSaveTest : public ::testing::Test {
protected:
    ScrollingSaveTest() : generator(5, 5, 5, 5, 0), source(8, 6) {
        generator.setAnimationPath(dir.file("scroll.gif"));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                source.setPixel(x, y,
                                makeRgb(static_cast<std::uint8_t>(x * 30),
                                        static_cast<std::uint8_t>(y * 40), 100));
            }
        }
    }
    // The source sliding as the save pipeline writes it, to the generator's animation path.
    Result<SaveSummary> save(int angle, int speed, std::optional<Image> mask) {
        Result<AnimationJob> job = scrollingAnimation(source, angle, speed, std::move(mask));
        if (!job)
            return job.error();
        const std::optional<Image>& cut = job->mask;
        return writeAnimation(generator.animationPath(), generator.output(), job->plan,
                              *job->frames, cut ? &*cut : nullptr);
    }

    test::TestDir dir;
    GeneratorBase generator;
    Canvas source;
};

TEST_F(ScrollingSaveTest, FramesAreTheSourceShiftedCyclically) {
    const Result<SaveSummary> summary = save(315, 20, std::nullopt);
    ASSERT_TRUE(summary) << summary.message();
    const ScrollPlan plan = computeScrollPlan(8, 6, 315, 20);
    EXPECT_EQ(summary->frames, plan.frames);
    EXPECT_EQ(summary->delay, 10);
    EXPECT_EQ(summary->colors, 48);
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), static_cast<std::size_t>(plan.frames));
    EXPECT_EQ(gif.comments, std::vector<std::string>{"Plaxon"});
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    for (std::size_t f = 0; f < gif.frames.size(); ++f) {
        EXPECT_EQ(gif.frames[f].delay, 10);
        EXPECT_EQ(gif.frames[f].disposal, 1);
        const int p = plan.shiftRight(static_cast<int>(f));
        const int o = plan.shiftDown(static_cast<int>(f));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(shown[f].at(x, y),
                          source.pixel(((x - p) % 8 + 8) % 8, ((y - o) % 6 + 6) % 6))
                    << "frame " << f << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(ScrollingSaveTest, FrameMaskCutsEveryFrame) {
    Canvas maskCanvas(8, 6, kWhite);
    maskCanvas.fillRect({0, 0, 2, 6}, kBlack);  // cut away the two left columns
    Image mask = Image::fromCanvas(maskCanvas);
    mask.reduceTo1();
    ASSERT_TRUE(save(180, 10, mask));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), 4u);  // 8 / d with d = min(1, 6 / 4) + 1
    EXPECT_EQ(gif.frames[0].transparent, 0);
    for (const test::ComposedFrame& frame : gif.shown) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(frame.at(x, y).has_value(), x >= 2);
            }
        }
    }
}

}  // namespace
}  // namespace plaxon
