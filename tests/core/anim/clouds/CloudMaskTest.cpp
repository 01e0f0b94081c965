/*
 * Saves a blinking and a flowing animation through the same cell mask, decodes the files and
 * checks which pixels are transparent. The mask is set on the shared generator base, so one helper
 * prepares both kinds and another judges both results. The seed is fixed, which makes a failure
 * repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"

namespace plaxon {
namespace {

using test::decodeGif;

// A table-sized cell mask whose only pattern is the square from 50 to 149.
void cutWithSquare(GeneratorBase& gen, const std::string& name) {
    Canvas pattern(200, 200, kWhite);
    pattern.fillRect({50, 50, 150, 150}, kBlack);
    Image mask = Image::fromCanvas(pattern);
    // The transparent index refers to the reduced image, so it is set after the reduction.
    mask.reduceTo1();
    mask.setTransparentIndex(0);
    gen.setTableWidth(200);
    gen.setTableHeight(200);
    gen.setMaskSource(mask);
    gen.setMaskFlag(true);
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    gen.setAnimationPath(
        (std::filesystem::path(testing::TempDir()) / ("clouds-mask-" + name + ".gif")).string());
}

void expectCutOutsideTheSquare(const std::string& path) {
    const auto gif = decodeGif(path);
    ASSERT_TRUE(gif.has_value());
    // Without this check an animation with no frames would give −1 as the last frame index below.
    ASSERT_FALSE(gif->frames.empty());
    for (const int f : {0, static_cast<int>(gif->frames.size()) - 1}) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool kept = x >= 50 && x < 150 && y >= 50 && y < 150;
                // The assertion ends the helper at the first wrong pixel, which spares up to
                // 40,000 messages per frame.
                ASSERT_EQ(gif->transparentAt(f, x, y), !kept)
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

TEST(CloudMaskTest, BlinkingCloudsAreCutByTheCellPattern) {
    BlinkingCloudsGen gen;
    gen.setSeed(2);
    cutWithSquare(gen, "blinking");
    ASSERT_TRUE(saveAnimation(gen).isOk());
    expectCutOutsideTheSquare(gen.animationPath());
}

TEST(CloudMaskTest, FlowingCloudsAreCutByTheCellPattern) {
    FlowingCloudsGen gen;
    gen.setSeed(2);
    cutWithSquare(gen, "flowing");
    ASSERT_TRUE(saveAnimation(gen).isOk());
    expectCutOutsideTheSquare(gen.animationPath());
}

}  // namespace
}  // namespace plaxon
