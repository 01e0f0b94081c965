/*
 * Checks the arithmetic behind blinking clouds without drawing or saving anything: the plan made
 * from the fields, the fade between two colours, the choice of a cloud's colours and the ageing
 * from frame to frame. The plan comes first, because the schedule is built from it and takes its
 * starting cloud and turning point from there. A schedule keeps the ages between calls, so the
 * cases step it through the frames in order from 0 and reset it before a second run.
 */
#include "core/anim/clouds/BlinkColors.h"
#include "core/anim/clouds/BlinkSchedule.h"
#include "core/anim/clouds/BlinkingCloudsPlan.h"

#include <gtest/gtest.h>

#include <set>

namespace plaxon {
namespace {

// The input fields come first, then the results expected. animationLength and cloudSize are the
// corrected values the plan hands back, so they may differ from the ones in fields.
struct PlanCase {
    const char* name;
    BlinkingCloudsFields fields;
    int cloudCount;
    int frameCount;
    int base;
    int animationLength;
    int cloudSize;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PlanCase.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class BlinkingPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(BlinkingPlanTest, CountsAndStoredValues) {
    const PlanCase& c = GetParam();
    const auto plan = planBlinkingClouds(c.fields);
    ASSERT_TRUE(plan.isOk()) << plan.message();
    EXPECT_EQ(plan->cloudCount, c.cloudCount);
    EXPECT_EQ(plan->frameCount, c.frameCount);
    EXPECT_EQ(plan->base, c.base);
    EXPECT_EQ(plan->animationLength, c.animationLength);
    EXPECT_EQ(plan->cloudSize, c.cloudSize);
}

BlinkingCloudsFields withFields(int size, int bumps, int squeeze, int perSecond, int length) {
    return BlinkingCloudsFields{200, 200, size, bumps, squeeze, perSecond, length};
}

// Length 10 gives 100 frames, so length 100 asks for 1000. With 490 clouds the limit is 2 × 490 =
// 980 frames, and the stored length follows as 98. The names become suffixes of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlinkingPlanTest,
    testing::Values(
        PlanCase{"Defaults", BlinkingCloudsFields{}, 490, 100, 439, 10, 10},
        // 1000 frames would exceed twice the clouds: the loop and the length shrink.
        PlanCase{"LengthFittedToClouds", withFields(10, 10, 10, 1, 100), 490, 980, 439, 98, 10},
        PlanCase{"ManyCloudsPerSecond", withFields(10, 10, 10, 100, 10), 520, 100, 19, 10, 10},
        // An empty cloud gets size 1: span 11, 19 × 19 places.
        PlanCase{"EmptyCloud", withFields(0, 0, 10, 10, 10), 3610, 100, 3559, 10, 1},
        PlanCase{"CappedSize", withFields(5000, 10, 10, 10, 10), 70, 100, 19, 10, 1000}),
    [](const testing::TestParamInfo<PlanCase>& param) { return param.param.name; });

// Margins are sums of the raw fields: 5000 + 10 + 2000 = 7010 horizontally, where the capped
// values would give 1000 + 10 + 1000 = 2010. In the first plan the vertical margin stays 0
// although the cloud size is raised to 1.
TEST(BlinkingPlanTest, MarginsUseTheFieldsBeforeTheFixes) {
    const auto plan = planBlinkingClouds(withFields(0, 0, 10, 10, 10));
    ASSERT_TRUE(plan.isOk());
    EXPECT_EQ(plan->margins.vertical, 0);
    EXPECT_EQ(plan->margins.horizontal, 10);
    const auto capped = planBlinkingClouds(withFields(5000, 10, 2000, 10, 10));
    ASSERT_TRUE(capped.isOk());
    EXPECT_EQ(capped->margins.horizontal, 7010);
    EXPECT_EQ(capped->cloudSqueeze, 1000);
}

TEST(BlinkingPlanTest, RefusesAbsurdCloudCounts) {
    BlinkingCloudsFields fields = withFields(1, 0, 0, 10, 10);
    fields.width = 100000;
    fields.height = 100000;
    const auto plan = planBlinkingClouds(fields);
    ASSERT_FALSE(plan.isOk());
    EXPECT_NE(plan.message().find("Too many clouds"), std::string::npos);
}

struct ColorCase {
    int age;
    Rgb expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << "{age " << c.age << ", expected " << colorText(c.expected) << "}";
}

class BlinkColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(BlinkColorTest, RedToBlueInSixFrames) {
    EXPECT_EQ(blinkColor(makeRgb(255, 0, 0), makeRgb(0, 0, 255), GetParam().age, 6),
              GetParam().expected);
}

// A channel moves by 255 / 6 = 42, truncated, per step, and age 1 already takes two steps: 255 −
// 84 = 171. Age 5 has moved 6 × 42 = 252, and age 6 gives the second colour exactly, so no
// rounding loss is left at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlinkColorTest,
    testing::Values(ColorCase{0, makeRgb(255, 0, 0)}, ColorCase{1, makeRgb(171, 0, 84)},
                    ColorCase{2, makeRgb(129, 0, 126)}, ColorCase{3, makeRgb(87, 0, 168)},
                    ColorCase{4, makeRgb(45, 0, 210)}, ColorCase{5, makeRgb(3, 0, 252)},
                    ColorCase{6, makeRgb(0, 0, 255)}));

class CloudColorsTest : public testing::TestWithParam<int> {};

// The palette values equal their 1-based positions, so a result above count would mean that a
// colour not in use was picked. The 2000 draws are there to let every usable colour turn up as a
// first colour.
TEST_P(CloudColorsTest, SecondColourDiffersWhenThereIsAChoice) {
    const int count = GetParam();
    const std::array<Rgb, 5> palette{1, 2, 3, 4, 5};
    CloudRandom random(99);
    std::set<Rgb> firsts;
    for (int i = 0; i < 2000; ++i) {
        const CloudColors colors = chooseCloudColors(random, palette, count);
        EXPECT_GE(colors.first, 1u);
        EXPECT_LE(colors.first, static_cast<Rgb>(count));
        EXPECT_LE(colors.second, static_cast<Rgb>(count));
        if (count == 1) {
            EXPECT_EQ(colors.second, colors.first);
        } else {
            EXPECT_NE(colors.second, colors.first);
        }
        firsts.insert(colors.first);
    }
    EXPECT_EQ(firsts.size(), static_cast<std::size_t>(count));
}

INSTANTIATE_TEST_SUITE_P(Counts, CloudColorsTest, testing::Values(1, 2, 3, 4, 5));

// One cloud starts per frame, from 439 upwards, and the changes are listed newest first. Frame 50,
// half of the 100, turns cloud 439 back from age 6 to 5, and frames 51 to 55 bring it down to 0.
TEST(BlinkScheduleTest, DefaultsFadeInOnePerFrameAndBackFromTheMiddle) {
    const auto plan = planBlinkingClouds(BlinkingCloudsFields{});
    ASSERT_TRUE(plan.isOk());
    BlinkSchedule schedule(plan.value(), 6);
    using Changes = std::vector<BlinkChange>;
    EXPECT_EQ(schedule.advance(0), (Changes{{439, 1}}));
    for (int f = 1; f < 5; ++f) {
        schedule.advance(f);
    }
    EXPECT_EQ(schedule.advance(5),
              (Changes{{444, 1}, {443, 2}, {442, 3}, {441, 4}, {440, 5}, {439, 6}}));
    // Cloud 439 has finished: the walk down stops at it.
    EXPECT_EQ(schedule.advance(6).back(), (BlinkChange{440, 6}));
    for (int f = 7; f < 50; ++f) {
        schedule.advance(f);
    }
    EXPECT_EQ(schedule.age(439), 6);
    const Changes middle = schedule.advance(50);
    EXPECT_EQ(middle.back(), (BlinkChange{439, 5}));
    for (int f = 51; f < 56; ++f) {
        schedule.advance(f);
    }
    EXPECT_EQ(schedule.age(439), 0);
    // Cloud 438 lies just below the base, so the fades have not touched it.
    EXPECT_EQ(schedule.age(438), 0);
}

TEST(BlinkScheduleTest, ShiftZeroNeverChangesAndShiftOneJumps) {
    const auto plan = planBlinkingClouds(BlinkingCloudsFields{});
    ASSERT_TRUE(plan.isOk());
    BlinkSchedule still(plan.value(), 0);
    for (int f = 0; f < plan->frameCount; ++f) {
        EXPECT_TRUE(still.advance(f).empty()) << "frame " << f;
    }
    // With a shift of 1 a cloud is finished after a single frame, so frame 1 lists cloud 440
    // alone.
    BlinkSchedule jump(plan.value(), 1);
    EXPECT_EQ(jump.advance(0), (std::vector<BlinkChange>{{439, 1}}));
    EXPECT_EQ(jump.advance(1), (std::vector<BlinkChange>{{440, 1}}));
}

TEST(BlinkScheduleTest, ResetStartsTheLoopAgain) {
    const auto plan = planBlinkingClouds(BlinkingCloudsFields{});
    ASSERT_TRUE(plan.isOk());
    BlinkSchedule schedule(plan.value(), 6);
    std::vector<std::vector<BlinkChange>> first;
    for (int f = 0; f < plan->frameCount; ++f) {
        first.push_back(schedule.advance(f));
    }
    schedule.reset();
    for (int f = 0; f < plan->frameCount; ++f) {
        EXPECT_EQ(schedule.advance(f), first[static_cast<std::size_t>(f)]);
    }
}

}  // namespace
}  // namespace plaxon
