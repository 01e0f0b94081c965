#include "core/anim/stripes/StripeTiming.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

struct TimingCase {
    int speed, stepBound, span;
    int storedSpeed, step, delay, frames;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << "{speed " << c.speed << ", stepBound " << c.stepBound << ", span " << c.span
        << ", storedSpeed " << c.storedSpeed << ", step " << c.step << ", delay " << c.delay
        << ", frames " << c.frames << "}";
}

class StripeTimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(StripeTimingTest, GivesStepDelayAndFrames) {
    const TimingCase c = GetParam();
    const StripeTiming timing = StripeTiming::compute(c.speed, c.stepBound, c.span);
    EXPECT_EQ(timing.speed, c.storedSpeed);
    EXPECT_EQ(timing.step, c.step);
    EXPECT_EQ(timing.delay, c.delay);
    EXPECT_EQ(timing.frameCount, c.frames);
}

// The moving stripes pass D and D - 10, the rotating stripes F0 twice.
INSTANTIATE_TEST_SUITE_P(
    Speeds, StripeTimingTest,
    testing::Values(TimingCase{20, 30, 20, 20, 2, 10, 10},     // moving defaults
                    TimingCase{3, 30, 20, 3, 1, 33, 20},       // slowest speed
                    TimingCase{1, 30, 20, 3, 1, 33, 20},       // raised to 3
                    TimingCase{100, 30, 20, 100, 10, 10, 2},   // step capped at D / 3
                    TimingCase{1009, 30, 20, 1009, 10, 1, 2},  // last speed with a delay
                    TimingCase{1010, 30, 20, 1010, 10, 0, 2},  // no delay from here on
                    TimingCase{24, 12, 2, 24, 3, 12, 0},       // a cycle shorter than a step
                    TimingCase{8, 5000, 4000, 8, 1, 12, 500},  // at most 500 frames
                    TimingCase{20, 21, 21, 20, 2, 10, 10},     // rotating dialog defaults
                    TimingCase{20, 63, 63, 20, 2, 10, 31},     // three colours, background
                    TimingCase{20, 2, 2, 20, 1, 5, 2}));       // bound below 3: still a step

}  // namespace
}  // namespace plaxon
