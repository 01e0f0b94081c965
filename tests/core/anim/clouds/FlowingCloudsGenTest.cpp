/*
 * Checks flowing clouds from the still picture to the saved animation. The generator draws one
 * picture that tiles without seams, and the frames show it shifted cyclically along a scroll plan.
 * Some cases therefore look at the picture alone, while the first one saves, decodes and compares
 * frames with it. Expected results are rebuilt from the same seed, so they depend on the order in
 * which the generator draws its random numbers.
 */
#include "core/anim/clouds/FlowingCloudsGen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/anim/ScrollingFrames.h"
#include "core/anim/clouds/CloudDrawing.h"
#include "core/anim/clouds/CloudRandom.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"

namespace plaxon {
namespace {

using test::DecodedGif;
using test::decodeGif;

constexpr Rgb kBlue = makeRgb(0, 0, 255);
constexpr Rgb kGreen = makeRgb(0, 255, 0);

FlowingCloudsGen seededGenerator(const std::string& name, std::uint32_t seed = 1) {
    FlowingCloudsGen gen;
    gen.setAnimationPath(
        (std::filesystem::path(testing::TempDir()) / ("flowing-" + name + ".gif")).string());
    gen.setSeed(seed);
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    return gen;
}

TEST(FlowingCloudsGenTest, DefaultsSlideThePictureRightAndDownIn66Frames) {
    FlowingCloudsGen gen = seededGenerator("defaults");
    const auto saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    const auto gif = decodeGif(gen.animationPath());
    ASSERT_TRUE(gif.has_value());
    ASSERT_EQ(gif->frames.size(), 66u);
    EXPECT_EQ(gif->comments, std::vector<std::string>{"Plaxon"});
    EXPECT_EQ(gif->loops, 0);
    EXPECT_EQ(gif->frames[0].delay, 10);
    EXPECT_EQ(gif->frames[0].disposal, 1);

    // Every frame is the cloud picture shifted cyclically.
    FlowingCloudsGen again = seededGenerator("defaults-picture");
    // A second generator with the same seed yields the picture the saved frames were made from.
    const Canvas picture = again.drawCloudPicture();
    const ScrollPlan scroll = computeScrollPlan(200, 200, 315, 20);
    // Steps of 13 reach 65, so both the first and the last frame are compared.
    for (int f = 0; f < 66; f += 13) {
        const int p = scroll.shiftRight(f) % 200;
        const int o = scroll.shiftDown(f) % 200;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                ASSERT_EQ(gif->color(f, (x + p) % 200, (y + o) % 200), picture.pixel(x, y))
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

// One cloud crossing the right and bottom edges: the picture, tiled, must show the cloud
// whole, as if drawn on a plane that repeats every 50 pixels.
TEST(FlowingCloudsGenTest, PictureWrapsSeamlesslyAcrossTheEdges) {
    FlowingCloudsGen gen = seededGenerator("wrap", 5);
    gen.setWidth(50);
    gen.setHeight(50);
    // Without squeeze and gradient the cloud is plain white on blue, so a pixel can be judged by
    // its exact colour.
    gen.setCloudSqueeze(0);
    gen.setCloudGradient(0);
    gen.setCloudDistance(100);
    const Canvas picture = gen.drawCloudPicture();

    CloudRandom random(5);
    const RadiusTable radii = makeRadiusTable(random, 20, 10, 0);
    // The plane holds 3 × 3 tiles of 50 pixels with the cloud centred in the middle one at 80. Its
    // radius is at most 20 + 10 = 30, so it spans 50 to 110 and is not clipped.
    Canvas plane(150, 150, kBlue);
    drawCloud(plane, {30 + 50, 30 + 50}, radii, {angularStep(20, 10), 0, kWhite, kBlue});

    int cloudPixels = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            bool covered = false;
            // A pixel of the picture is covered if the cloud reaches it in any of the nine tiles.
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    covered = covered || plane.pixel(x + 50 * i, y + 50 * j) == kWhite;
                }
            }
            EXPECT_EQ(picture.pixel(x, y), covered ? kWhite : kBlue) << x << ", " << y;
            cloudPixels += covered ? 1 : 0;
        }
    }
    // An all-blue or all-white picture could match without showing any wrapping.
    EXPECT_GT(cloudPixels, 0);
    EXPECT_LT(cloudPixels, 2500);
}

TEST(FlowingCloudsGenTest, TwoColoursMakeACheckerboard) {
    FlowingCloudsGen gen = seededGenerator("checker");
    gen.setColorCount(2);
    gen.setCloudColor(2, kGreen);
    const Canvas picture = gen.drawCloudPicture();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 6; ++r) {
            // These are the centres of the default grid. The fourth column lies at x = 200, which
            // wraps to 0.
            const int x = (50 + 50 * c) % 200;
            const int y = 30 + 33 * r;
            EXPECT_EQ(picture.pixel(x, y), (c + r) % 2 == 0 ? kGreen : kWhite)
                << "column " << c << ", row " << r;
        }
    }
}

// Drawing the picture is enough to write the corrected fields back to the generator; no file is
// saved here.
TEST(FlowingCloudsGenTest, SaveStoresTheFixedFieldsBack) {
    FlowingCloudsGen gen = seededGenerator("stored");
    gen.setCloudDistance(0);
    gen.setCloudSize(0);
    gen.setCloudBumps(0);
    gen.setCloudGradient(5000);
    gen.drawCloudPicture();
    EXPECT_EQ(gen.cloudDistance(), 1);
    EXPECT_EQ(gen.cloudSize(), 1);
    EXPECT_EQ(gen.cloudGradient(), 1000);
}

}  // namespace
}  // namespace plaxon
