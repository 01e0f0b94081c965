// Pages that move one picture with CSS: the offsets they list are the frames', the picture is
// exact, and what cannot be one picture moved is refused with nothing written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "core/anim/ScrollingFrames.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/design/DesignFileSet.h"
#include "core/files/PendingFiles.h"
#include "core/image/Image.h"
#include "core/table/TableTag.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/WebPReader.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

using test::SamplePattern;

struct Keyframe {
    double percent = 0;
    Point offset;
};

struct PageMotion {
    std::vector<Keyframe> keyframes;
    long long loopMilliseconds = 0;
    std::string timingFunction;
};

PageMotion motionIn(const std::string& page) {
    PageMotion motion;
    static const std::regex keyframe(
        R"(([0-9.]+)% \{ background-position: (-?[0-9]+)px (-?[0-9]+)px; \})");
    for (std::sregex_iterator it(page.begin(), page.end(), keyframe), end; it != end; ++it) {
        motion.keyframes.push_back(
            {std::stod((*it)[1]), {std::stoi((*it)[2]), std::stoi((*it)[3])}});
    }
    static const std::regex animation(R"(animation: plaxon-motion ([0-9]+)ms ([a-z-]+) infinite)");
    std::smatch match;
    if (std::regex_search(page, match, animation)) {
        motion.loopMilliseconds = std::stoll(match[1]);
        motion.timingFunction = match[2];
    }
    return motion;
}

int wrapped(int value, int size) {
    return ((value % size) + size) % size;
}

// Every rendering sets the Moving Stripes to the size Tile gives, so that they tile.
Design cssDesign(AnimationKind kind, SamplePattern pattern, MotionTiming timing,
                 const test::TestDir& folder) {
    Design design = test::sampleDesign(kind, pattern, folder);
    design.animation.output.motion = Motion::Css;
    design.animation.output.timing = timing;
    if (kind == AnimationKind::MovingStripes) {
        std::unique_ptr<GeneratorBase> generator = makeGenerator(kind);
        generator->applySettings(design.animation);
        generator->tile();
        design.animation.width = generator->width();
        design.animation.height = generator->height();
    }
    return design;
}

struct Rendered {
    DesignRender render;
    Status committed;
};

Rendered renderInto(const Design& design, const FileSet& files) {
    PendingFiles pending;
    Rendered set{writeDesignFileSet(design, files, "", {}, pending), Status::ok()};
    if (set.render.status)
        set.committed = pending.commitAll(Durability::Unsynced);
    return set;
}

// The frames' offsets as the generator's own motion gives them, with that of the frame after
// the last, where the loop comes back to the first: the scrolling frames' shifts, or the
// stripes moved one step a frame.
std::vector<Point> expectedOffsets(const DesignRender& render, const Design& design) {
    const SaveSummary& summary = *render.animation;
    std::vector<Point> offsets;
    if (const auto* stripes = dynamic_cast<const MovingStripesGen*>(render.generator.get())) {
        for (int k = 0; k <= summary.frames; ++k) {
            const int moved = k * stripes->step();
            const int cls = stripes->directionClass();
            const Point shift = cls == 1   ? Point{moved, 0}
                                : cls == 2 ? Point{0, -moved}
                                : cls == 3 ? Point{-moved, 0}
                                           : Point{0, moved};
            offsets.push_back({wrapped(shift.x, summary.width), wrapped(shift.y, summary.height)});
        }
        return offsets;
    }
    const ScrollPlan plan = computeScrollPlan(summary.width, summary.height, design.animation.angle,
                                              design.animation.speed);
    EXPECT_EQ(plan.frames, summary.frames);
    for (int k = 0; k <= summary.frames; ++k) {
        offsets.push_back({plan.shiftRight(k) % summary.width, plan.shiftDown(k) % summary.height});
    }
    return offsets;
}

class CssMotionTest
    : public testing::TestWithParam<std::tuple<AnimationKind, SamplePattern, MotionTiming>> {};

TEST_P(CssMotionTest, ThePageListsTheFramesOffsetsAtTheirStartTimes) {
    const auto [kind, pattern, timing] = GetParam();
    const test::TestDir folder;
    const Design design = cssDesign(kind, pattern, timing, folder);
    const FileSet files = fileSetFor(folder.file(""), "moved");
    const Rendered rendered = renderInto(design, files);
    ASSERT_TRUE(rendered.render.status.isOk()) << rendered.render.status.message();
    ASSERT_TRUE(rendered.committed.isOk()) << rendered.committed.message();
    const DesignRender& render = rendered.render;
    ASSERT_TRUE(render.animation && render.animation->motion);

    const std::string page = test::readFile(files.page);
    const PageMotion motion = motionIn(page);
    const std::vector<Point> expected = expectedOffsets(render, design);
    const int count = static_cast<int>(expected.size()) - 1;
    ASSERT_GT(count, 1);
    EXPECT_EQ(motion.loopMilliseconds, 10LL * render.animation->delay * count);
    if (timing == MotionTiming::Steps) {
        EXPECT_EQ(motion.timingFunction, "step-end");
        // Every frame, then the loop's end back at the first.
        ASSERT_EQ(static_cast<int>(motion.keyframes.size()), count + 1);
        for (int k = 0; k < count; ++k) {
            const Keyframe& frame = motion.keyframes[static_cast<std::size_t>(k)];
            EXPECT_EQ(frame.offset.x, expected[static_cast<std::size_t>(k)].x) << "frame " << k;
            EXPECT_EQ(frame.offset.y, expected[static_cast<std::size_t>(k)].y) << "frame " << k;
            // At the frame's start time, never after it, and after the frame before's.
            EXPECT_LE(frame.percent, 100.0 * k / count) << "frame " << k;
            EXPECT_GT(frame.percent, 100.0 * (k - 1) / count + 1e-6) << "frame " << k;
        }
        EXPECT_EQ(motion.keyframes.back().percent, 100.0);
    } else {
        EXPECT_EQ(motion.timingFunction, "linear");
        ASSERT_EQ(motion.keyframes.size(), 2U);
        EXPECT_EQ(motion.keyframes[0].offset.x, expected[0].x);
        EXPECT_EQ(motion.keyframes[0].offset.y, expected[0].y);
        // The slide ends where the frame after the last would be, having passed every frame's.
        const Point end = motion.keyframes[1].offset;
        const SaveSummary& summary = *render.animation;
        const Point after = expected[static_cast<std::size_t>(count)];
        EXPECT_EQ(wrapped(end.x, summary.width), after.x);
        EXPECT_EQ(wrapped(end.y, summary.height), after.y);
        EXPECT_TRUE(end.x != 0 || end.y != 0);
    }

    // The cut pattern is laid over the table as its own file.
    EXPECT_EQ(render.cellPatternFile.has_value(), pattern != SamplePattern::None);
    EXPECT_EQ(fs::exists(files.cellPattern), pattern != SamplePattern::None);
    // The tag copied from the page carries the style that moves it.
    const std::string tag = cutTableTag(page);
    EXPECT_EQ(tag.find("<style"), 0U);
    EXPECT_NE(tag.find("@keyframes plaxon-motion"), std::string::npos);
    EXPECT_NE(tag.find("<table class=\"plaxon-motion\""), std::string::npos);
}

// Frame k of the lossless WebP frames is the page's picture tiled from frame k's offset.
class CssPictureTest : public testing::TestWithParam<AnimationKind> {};

TEST_P(CssPictureTest, ThePictureMovedIsEveryFrameExactly) {
    const AnimationKind kind = GetParam();
    const test::TestDir folder;
    Design design = cssDesign(kind, SamplePattern::None, MotionTiming::Steps, folder);
    const Rendered moved = renderInto(design, fileSetFor(folder.file(""), "moved"));
    ASSERT_TRUE(moved.render.status.isOk()) << moved.render.status.message();
    design.animation.output.motion = Motion::Frames;
    design.animation.output.format = AnimationFormat::WebP;
    const FileSet framesFiles = fileSetFor(folder.file(""), "frames", AnimationFormat::WebP);
    ASSERT_TRUE(renderInto(design, framesFiles).render.status.isOk());

    const std::string picturePath =
        folder.file("moved" + std::string(moved.render.table.animationExtension()));
    const Result<Image> picture = Image::load(picturePath);
    ASSERT_TRUE(picture.isOk()) << picture.message();
    const test::DecodedWebP frames = test::decodeAnimatedWebP(framesFiles.animation);
    ASSERT_TRUE(frames.ok);
    const CssMotion& motion = *moved.render.animation->motion;
    ASSERT_EQ(frames.frames.size(), motion.offsets.size());
    const int w = picture->width();
    const int h = picture->height();
    ASSERT_EQ(frames.width, w);
    ASSERT_EQ(frames.height, h);
    for (std::size_t k = 0; k < motion.offsets.size(); ++k) {
        const Point offset = motion.offsets[k];
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* rgba =
                    &frames.frames[k][static_cast<std::size_t>((y * w + x) * 4)];
                const Rgb shown =
                    picture->color(wrapped(x - offset.x, w), wrapped(y - offset.y, h));
                differing += shown != makeRgb(rgba[0], rgba[1], rgba[2]) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MovedKinds, CssMotionTest,
    testing::Combine(testing::Values(AnimationKind::MovingStripes, AnimationKind::FlowingClouds,
                                     AnimationKind::DynamicPicture),
                     testing::Values(SamplePattern::None, SamplePattern::CutRectangles),
                     testing::Values(MotionTiming::Steps, MotionTiming::Smooth)),
    [](const auto& param) {
        return test::kindTestName(std::get<0>(param.param)) +
               test::patternTestName(std::get<1>(param.param)) +
               std::string(timingName(std::get<2>(param.param)));
    });

INSTANTIATE_TEST_SUITE_P(MovedKinds, CssPictureTest,
                         testing::Values(AnimationKind::MovingStripes, AnimationKind::FlowingClouds,
                                         AnimationKind::DynamicPicture),
                         [](const auto& param) { return test::kindTestName(param.param); });

TEST(CssMotionRefusal, MovingStripesThatDoNotTileAreRefusedWithNothingWritten) {
    const test::TestDir folder;
    Design design = defaultDesign(AnimationKind::MovingStripes);
    design.animation.output.motion = Motion::Css;
    design.animation.width = 130;
    design.animation.height = 90;
    const Rendered rendered = renderInto(design, fileSetFor(folder.file(""), "stripes"));
    EXPECT_EQ(rendered.render.status.message(),
              "Moving Stripes at 130 \u00d7 90 does not tile; press Tile or use the frames");
    EXPECT_EQ(folder.fileCount(), 0);
}

TEST(CssMotionRefusal, ADesignFileWithCssForAKindThatCannotMoveOnePictureNamesTheKey) {
    for (const AnimationKind kind :
         {AnimationKind::RotatingStripes, AnimationKind::BlinkingClouds}) {
        std::string text = designText(defaultDesign(kind), "/nowhere/design.plaxon");
        const std::string kindKey = "\"kind\": \"" + std::string(kindName(kind)) + "\"";
        ASSERT_NE(text.find(kindKey), std::string::npos) << text;
        text.insert(text.find(kindKey) + kindKey.size(), ", \"motion\": \"css\"");
        const Result<Design> read = parseDesign(text, "/nowhere/design.plaxon");
        ASSERT_FALSE(read.isOk()) << kindName(kind);
        EXPECT_NE(read.message().find("animation.motion: does not apply to "), std::string::npos)
            << read.message();
    }
}

}  // namespace
}  // namespace plaxon
