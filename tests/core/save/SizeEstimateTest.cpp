#include "core/save/SizeEstimate.h"

#include <gtest/gtest.h>

#include "core/anim/AnimationPlan.h"

namespace plaxon {
namespace {

AnimationPlan planOf(int width, int height, int frames,
                     AnimationFormat format = AnimationFormat::Gif) {
    AnimationPlan plan;
    plan.width = width;
    plan.height = height;
    plan.frameCount = frames;
    plan.format = format;
    return plan;
}

struct EstimateCase {
    const char* name;
    AnimationPlan plan;
    bool large;
};

class SizeEstimateTest : public testing::TestWithParam<EstimateCase> {};

// The two saves known to write more than 1 GiB are caught; ordinary ones are not.
TEST_P(SizeEstimateTest, CatchesOnlyTheLargeSaves) {
    EXPECT_EQ(estimatedAnimationBytes(GetParam().plan) > kLargeAnimationBytes, GetParam().large)
        << estimatedAnimationBytes(GetParam().plan);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SizeEstimateTest,
    testing::Values(
        // A 1000 × 1000 noise picture scrolling at speed 1 wrote 1.37 GB.
        EstimateCase{"NoisePictureAtSpeedOne", planOf(1000, 1000, 1000), true},
        // --tile --stripes 7 --stripe-distance 255 wrote 830 MB.
        EstimateCase{"TiledWideStripes", planOf(3120, 1561, 500), true},
        // An 800 × 800 noise picture at speed 1 wrote a 1.5 GB WebP, a GIF of it far less.
        EstimateCase{"NoisePictureAtSpeedOneAsWebP", planOf(800, 800, 800, AnimationFormat::WebP),
                     true},
        EstimateCase{"NoisePictureAtSpeedOneAsGif", planOf(800, 800, 800), false},
        EstimateCase{"DefaultMovingStripes", planOf(120, 120, 20), false},
        EstimateCase{"DefaultMovingStripesAsWebP", planOf(120, 120, 20, AnimationFormat::WebP),
                     false},
        EstimateCase{"LargePictureAtDefaultSpeed", planOf(1000, 1000, 250), false},
        EstimateCase{"FullHdClouds", planOf(1920, 1080, 100), false},
        EstimateCase{"NoFramesIsOne", planOf(100, 100, 0), false}),
    [](const testing::TestParamInfo<EstimateCase>& param) { return param.param.name; });

TEST(SizeEstimate, GrowsWithTheFramesAndTheirArea) {
    EXPECT_GT(estimatedAnimationBytes(planOf(10, 10, 2)),
              estimatedAnimationBytes(planOf(10, 10, 1)));
    EXPECT_GT(estimatedAnimationBytes(planOf(11, 10, 1)),
              estimatedAnimationBytes(planOf(10, 10, 1)));
    // 1.4 bytes a pixel.
    EXPECT_NEAR(static_cast<double>(estimatedAnimationBytes(planOf(1000, 1000, 1000))), 1.4e9, 1e6);
}

TEST(SizeEstimate, ByteSizesReadAsPeopleSayThem) {
    EXPECT_EQ(byteSizeText(0), "0 bytes");
    EXPECT_EQ(byteSizeText(999), "999 bytes");
    EXPECT_EQ(byteSizeText(1500), "1.5 kB");
    EXPECT_EQ(byteSizeText(830'000'000), "830 MB");
    EXPECT_EQ(byteSizeText(1'372'000'000), "1.4 GB");
    EXPECT_EQ(byteSizeText(std::int64_t{4} << 30), "4.3 GB");
}

}  // namespace
}  // namespace plaxon
