#include "core/save/SizeEstimate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/anim/AnimationPlan.h"
#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "core/save/AnimationSave.h"
#include "tests/support/TestFiles.h"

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

// The two saves known to write more than 1 GiB pass the bound; ordinary ones do not.
TEST_P(SizeEstimateTest, CatchesOnlyTheLargeSaves) {
    EXPECT_EQ(largestAnimationBytes(GetParam().plan) > kLargeAnimationBytes, GetParam().large)
        << largestAnimationBytes(GetParam().plan);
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
    EXPECT_GT(largestAnimationBytes(planOf(10, 10, 2)), largestAnimationBytes(planOf(10, 10, 1)));
    EXPECT_GT(largestAnimationBytes(planOf(11, 10, 1)), largestAnimationBytes(planOf(10, 10, 1)));
    // 1.4 bytes a pixel.
    EXPECT_NEAR(static_cast<double>(largestAnimationBytes(planOf(1000, 1000, 1000))), 1.4e9, 1e6);
}

// The bound alone settles a small save; a large one asks for the expected size, and the bound
// stands in for an estimate that failed.
TEST(SizeEstimate, AsksForTheExpectedSizeOnlyBeyondTheBound) {
    int asked = 0;
    const auto answer = [&asked](Result<std::int64_t> bytes) -> ExpectedBytes {
        return [&asked, bytes] {
            ++asked;
            return bytes;
        };
    };
    EXPECT_EQ(bytesToConfirm(planOf(120, 120, 20), answer(std::int64_t{5} << 30)), 0);
    EXPECT_EQ(asked, 0);
    const AnimationPlan large = planOf(1000, 1000, 1000);
    EXPECT_EQ(bytesToConfirm(large, answer(std::int64_t{3'000'000})), 0);
    EXPECT_EQ(bytesToConfirm(large, answer(std::int64_t{2} << 30)), std::int64_t{2} << 30);
    EXPECT_EQ(bytesToConfirm(large, answer(Error{"no room for the sample"})),
              largestAnimationBytes(large));
    EXPECT_EQ(asked, 3);
}

// One animation of each kind, small, as a test makes it.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<GeneratorBase>(const test::TestDir& dir)> make;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// A picture of random colours, each pixel its own.
std::string writeNoisePicture(const test::TestDir& dir, int width, int height) {
    Canvas picture(width, height, kBlack);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525U + 1013904223U;
            picture.row(y)[x] = makeRgb(static_cast<std::uint8_t>(state >> 24),
                                        static_cast<std::uint8_t>(state >> 16),
                                        static_cast<std::uint8_t>(state >> 8));
        }
    }
    const std::string path = dir.file("noise.ppm");
    EXPECT_TRUE(writePpm(picture, path).isOk());
    return path;
}

class ExpectedSizeTest : public testing::TestWithParam<std::tuple<KindCase, AnimationFormat>> {};

// The expected size is within a factor of 3 of the file the save then writes.
TEST_P(ExpectedSizeTest, IsNearTheWrittenFile) {
    const test::TestDir dir;
    const auto& [kind, format] = GetParam();
    std::unique_ptr<GeneratorBase> generator = kind.make(dir);
    generator->setOutput({format, true, std::nullopt});
    generator->setAnimationPath(dir.file(std::string("a") + std::string(formatExtension(format))));
    const AnimationSettings before = generator->settings();
    const Result<std::int64_t> expected = estimateAnimationSize(*generator);
    ASSERT_TRUE(expected.isOk()) << expected.message();
    // Estimating is no save: nothing it prepares (a size made whole tiles) is stored back.
    EXPECT_EQ(generator->settings(), before);
    ASSERT_TRUE(saveAnimation(*generator).isOk());
    const auto written =
        static_cast<std::int64_t>(std::filesystem::file_size(generator->animationPath()));
    EXPECT_LE(expected.value(), 3 * written) << "written " << written;
    EXPECT_GE(3 * expected.value(), written) << "expected " << expected.value();
    // The sample's scratch files are gone: only the animation was written in the folder.
    EXPECT_EQ(dir.fileCount(), kind.name == std::string("NoisePicture") ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExpectedSizeTest,
    testing::Combine(testing::Values(KindCase{"MovingStripes",
                                              [](const test::TestDir&) {
                                                  auto gen = std::make_unique<MovingStripesGen>();
                                                  gen->setWidth(120);
                                                  gen->setHeight(80);
                                                  gen->setAngle(30);
                                                  return gen;
                                              }},
                                     KindCase{"RotatingStripes",
                                              [](const test::TestDir&) {
                                                  auto gen = std::make_unique<RotatingStripesGen>();
                                                  gen->setWidth(90);
                                                  gen->setHeight(90);
                                                  return gen;
                                              }},
                                     KindCase{"BlinkingClouds",
                                              [](const test::TestDir&) {
                                                  auto gen = std::make_unique<BlinkingCloudsGen>();
                                                  gen->setWidth(120);
                                                  gen->setHeight(80);
                                                  gen->setSeed(7);
                                                  return gen;
                                              }},
                                     KindCase{"FlowingClouds",
                                              [](const test::TestDir&) {
                                                  auto gen = std::make_unique<FlowingCloudsGen>();
                                                  gen->setWidth(120);
                                                  gen->setHeight(80);
                                                  gen->setSeed(7);
                                                  return gen;
                                              }},
                                     KindCase{"NoisePicture",
                                              [](const test::TestDir& dir) {
                                                  auto gen = std::make_unique<DynamicPictureGen>();
                                                  gen->setPictureFileName(
                                                      writeNoisePicture(dir, 48, 40));
                                                  gen->setWidth(50);
                                                  gen->setHeight(40);
                                                  gen->setSpeed(2);
                                                  return gen;
                                              }}),
                     testing::Values(AnimationFormat::Gif, AnimationFormat::WebP)),
    [](const testing::TestParamInfo<std::tuple<KindCase, AnimationFormat>>& param) {
        return std::string(std::get<0>(param.param).name) +
               (std::get<1>(param.param) == AnimationFormat::WebP ? "AsWebP" : "AsGif");
    });

// With CSS motion the file is the one picture the page moves: its size is known exactly, and
// the frames it moves through add nothing to it.
TEST(SizeEstimate, ThePictureThePageMovesIsExact) {
    for (const AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        const test::TestDir dir;
        FlowingCloudsGen generator;
        generator.setWidth(120);
        generator.setHeight(80);
        generator.setSeed(7);
        generator.setOutput({format, true, std::nullopt, Motion::Css, MotionTiming::Steps});
        generator.setAnimationPath(dir.file("a" + std::string(formatExtension(format))));
        const Result<std::int64_t> expected = estimateAnimationSize(generator);
        ASSERT_TRUE(expected.isOk()) << expected.message();
        const Result<SaveSummary> saved = saveAnimation(generator);
        ASSERT_TRUE(saved.isOk()) << saved.message();
        ASSERT_TRUE(saved->motion.has_value());
        ASSERT_GT(saved->frames, 3);
        const std::string picture = dir.file("a" + std::string(saved->motion->extension));
        EXPECT_EQ(expected.value(), static_cast<std::int64_t>(std::filesystem::file_size(picture)));
    }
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
