#include "core/anim/clouds/BlinkingCloudsGen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/anim/clouds/BlinkColors.h"
#include "core/anim/clouds/CloudRandom.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"

namespace plaxon {
namespace {

using test::DecodedGif;
using test::decodeGif;

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr Rgb kBlue = makeRgb(0, 0, 255);

std::string tempGif(const std::string& name) {
    return (std::filesystem::path(testing::TempDir()) / ("blinking-" + name + ".gif")).string();
}

// A generator at the defaults with a fixed seed, exact colours, writing to `name`.
BlinkingCloudsGen seededGenerator(const std::string& name, std::uint32_t seed = 1) {
    BlinkingCloudsGen gen;
    gen.setAnimationPath(tempGif(name));
    gen.setSeed(seed);
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    return gen;
}

DecodedGif saveAndDecode(BlinkingCloudsGen& gen) {
    const auto saved = saveAnimation(gen);
    EXPECT_TRUE(saved.isOk()) << saved.message();
    auto gif = decodeGif(gen.animationPath());
    EXPECT_TRUE(gif.has_value());
    return gif.value_or(DecodedGif{});
}

TEST(BlinkingCloudsGenTest, DefaultsWriteAHundredFramesWithTheWriterDefaults) {
    BlinkingCloudsGen gen = seededGenerator("defaults");
    const DecodedGif gif = saveAndDecode(gen);
    ASSERT_EQ(gif.frames.size(), 100u);
    EXPECT_EQ(gif.width, 200);
    EXPECT_EQ(gif.height, 200);
    EXPECT_TRUE(gif.comments.empty());
    EXPECT_EQ(gif.frames[0].delay, 10);
    EXPECT_EQ(gif.frames[0].disposal, 1);
    EXPECT_FALSE(gif.frames[0].transparent.has_value());
    EXPECT_EQ(gen.animationLength(), 10);
    EXPECT_EQ(gen.lastSeed(), 1u);
}

TEST(BlinkingCloudsGenTest, LengthIsFittedToTheCloudsAndStoredBack) {
    BlinkingCloudsGen gen = seededGenerator("fitted");
    gen.setCloudsPerSecond(1);
    gen.setAnimationLength(100);
    const auto saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 980);
    EXPECT_EQ(gen.animationLength(), 98);
}

TEST(BlinkingCloudsGenTest, EmptyCloudGetsSizeOne) {
    BlinkingCloudsGen gen = seededGenerator("empty");
    gen.setCloudSize(0);
    gen.setCloudBumps(0);
    ASSERT_TRUE(saveAnimation(gen).isOk());
    EXPECT_EQ(gen.cloudSize(), 1);
}

// Clouds of radius 1 leave gaps. With every cloud in the background colour the square
// shows exactly where no cloud covers it; coloured clouds of the same seed cover the same
// pixels, and red appears nowhere else.
TEST(BlinkingCloudsGenTest, RedSquareShowsWhereNoCloudCoversIt) {
    auto sparse = [](const std::string& name, Rgb second) {
        BlinkingCloudsGen gen = seededGenerator(name, 11);
        gen.setCloudSize(1);
        gen.setCloudBumps(0);
        gen.setCloudSqueeze(3);
        gen.setCloudColor(1, kWhite);
        gen.setCloudColor(2, second);
        return gen;
    };
    BlinkingCloudsGen plain = sparse("square-plain", kWhite);
    BlinkingCloudsGen colored = sparse("square-colored", kBlue);
    const DecodedGif uncovered = saveAndDecode(plain);
    const DecodedGif gif = saveAndDecode(colored);
    ASSERT_EQ(gif.frames.size(), 100u);
    ASSERT_EQ(uncovered.frames.size(), 100u);
    for (int f = 0; f < 100; f += 9) {
        int red = 0;
        for (int y = 0; y < gif.height; ++y) {
            for (int x = 0; x < gif.width; ++x) {
                const bool isRed = gif.color(f, x, y) == kRed;
                ASSERT_EQ(isRed, uncovered.color(f, x, y) == kRed)
                    << "frame " << f << " at " << x << ", " << y;
                ASSERT_TRUE(!isRed || (x < 30 && y < 30))
                    << "frame " << f << " at " << x << ", " << y;
                red += isRed ? 1 : 0;
            }
        }
        EXPECT_GT(red, 0) << "frame " << f;
        EXPECT_LT(red, 900) << "frame " << f;
    }
}

TEST(BlinkingCloudsGenTest, ShiftZeroKeepsTheFirstPicture) {
    BlinkingCloudsGen gen = seededGenerator("still");
    gen.setColorShift(0);
    const DecodedGif gif = saveAndDecode(gen);
    ASSERT_EQ(gif.frames.size(), 100u);
    for (std::size_t f = 1; f < gif.frames.size(); ++f) {
        EXPECT_EQ(gif.shown[f].pixels, gif.shown[0].pixels) << "frame " << f;
    }
}

// Cloud 439, the first to blink with the defaults, is drawn last in frames 0 to 5 while it
// fades in and in frames 50 to 55 while it fades back.
TEST(BlinkingCloudsGenTest, BlinkingCloudTakesTheColourOfItsAge) {
    constexpr std::uint32_t kSeed = 3;
    constexpr int kCount = 490;
    constexpr int kCloud = 439;
    BlinkingCloudsGen gen = seededGenerator("age", kSeed);
    gen.setCloudColor(1, kWhite);
    gen.setCloudColor(2, kBlue);
    const DecodedGif gif = saveAndDecode(gen);
    ASSERT_EQ(gif.frames.size(), 100u);

    // Replay the save's random numbers: 16 radii per cloud, one colour draw each, then positions.
    CloudRandom random(kSeed);
    for (int i = 0; i < 16 * kCount; ++i) {
        random.next();
    }
    CloudColors colors;
    for (int k = 0; k < kCount; ++k) {
        const CloudColors drawn = chooseCloudColors(random, {kWhite, kBlue, 0, 0, 0}, 2);
        if (k == kCloud) {
            colors = drawn;
        }
    }
    int x = 0;
    int y = 0;
    for (int k = 0; k <= kCloud; ++k) {
        x = random.valueUpTo(200) + 20;
        y = random.valueUpTo(200) + 20;
    }
    // A centre beyond the edge shows through its wrapped copy.
    x = x >= 200 ? x - 200 : x;
    y = y >= 200 ? y - 200 : y;

    for (int age = 1; age <= 6; ++age) {
        EXPECT_EQ(gif.color(age - 1, x, y), blinkColor(colors.first, colors.second, age, 6))
            << "fading in, age " << age;
        EXPECT_EQ(gif.color(56 - age, x, y), blinkColor(colors.first, colors.second, age - 1, 6))
            << "fading out, age " << age - 1;
    }
}

// Ten clouds per second for 510 seconds on a tiny canvas: 5100 frames, all written.
TEST(BlinkingCloudsGenTest, LoopsBeyond5000FramesAreWrittenWhole) {
    BlinkingCloudsGen gen = seededGenerator("long");
    gen.setWidth(5);
    gen.setHeight(5);
    gen.setAnimationLength(510);
    gen.setAnimationPath((std::filesystem::path(testing::TempDir()) / "clouds-long.gif").string());
    const auto saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->frames, 5100);
    const auto gif = decodeGif(gen.animationPath());
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->frames.size(), 5100u);
}

}  // namespace
}  // namespace plaxon
