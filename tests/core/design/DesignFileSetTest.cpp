/*
 * Renders a design to its set of files in a scratch folder and checks what lands on disk.
 * renderInto does the two steps for the tests: the files are first collected in a PendingFiles and
 * committed only if rendering succeeded. The parameterised test then reads the written design back
 * and renders it a second time, so the design file has to carry everything the other files depend
 * on. The remaining tests cover a seed chosen during rendering and a render that fails.
 */
#include "core/design/DesignFileSet.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/files/PendingFiles.h"
#include "tests/support/DesignSamples.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

using test::SamplePattern;

struct RenderedSet {
    DesignRender render;
    Status committed;
};

// On a failed render nothing is committed and committed keeps its initial ok, so a test must look
// at render.status before it relies on committed.
RenderedSet renderInto(const Design& design, const FileSet& files, const std::string& title) {
    PendingFiles pending;
    RenderedSet set{writeDesignFileSet(design, files, title, {}, pending), Status::ok()};
    if (set.render.status)
        set.committed = pending.commitAll(Durability::Unsynced);
    return set;
}

class DesignFileSetTest : public testing::TestWithParam<std::tuple<AnimationKind, SamplePattern>> {
};

// The design written with the set renders the same bytes again, under another name too.
TEST_P(DesignFileSetTest, TheWrittenDesignRendersTheSameFiles) {
    const auto [kind, pattern] = GetParam();
    const test::TestDir folder;
    const Design design = test::sampleDesign(kind, pattern, folder);
    const FileSet first = fileSetFor(folder.file(""), "first");
    const RenderedSet rendered = renderInto(design, first, "first");
    ASSERT_TRUE(rendered.render.status.isOk()) << rendered.render.status.message();
    ASSERT_TRUE(rendered.committed.isOk()) << rendered.committed.message();
    EXPECT_EQ(rendered.render.design.table, design.table);
    EXPECT_EQ(rendered.render.design.cellPattern, design.cellPattern);
    // A pattern file is reported only for a pattern that asks for a separate one; with no pattern
    // the right side is false.
    EXPECT_EQ(rendered.render.cellPatternFile.has_value(),
              design.cellPattern && design.cellPattern->separateFile);

    const Result<Design> read = readDesignFile(first.design);
    ASSERT_TRUE(read.isOk()) << read.message();
    EXPECT_EQ(read.value(), rendered.render.design);

    fs::create_directory(folder / "again");
    // Base name and title stay the same and only the folder differs, so the byte comparison below
    // sees no difference caused by naming.
    const FileSet again = fileSetFor(folder.file("again/"), "first");
    ASSERT_TRUE(renderInto(read.value(), again, "first").render.status.isOk());
    for (const auto& [a, b] :
         {std::pair{first.page, again.page}, std::pair{first.animation, again.animation},
          std::pair{first.cellPattern, again.cellPattern}}) {
        // Existence is compared as well, so a file written to one folder but not the other fails
        // the test.
        EXPECT_EQ(fs::exists(a), fs::exists(b)) << a;
        EXPECT_EQ(test::readFile(a), test::readFile(b)) << a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPatterns, DesignFileSetTest,
    testing::Combine(testing::Values(AnimationKind::None, AnimationKind::MovingStripes,
                                     AnimationKind::RotatingStripes, AnimationKind::BlinkingClouds,
                                     AnimationKind::FlowingClouds, AnimationKind::DynamicPicture),
                     testing::Values(SamplePattern::None, SamplePattern::CutRectangles,
                                     SamplePattern::RoundRectFile)),
    [](const auto& param) {
        return test::kindTestName(std::get<0>(param.param)) +
               test::patternTestName(std::get<1>(param.param));
    });

TEST(DesignFileSet, CloudsWithoutASeedRecordTheOneTheyDrewWith) {
    const test::TestDir folder;
    Design design = defaultDesign(AnimationKind::FlowingClouds);
    design.animation.width = 20;
    design.animation.height = 20;
    const RenderedSet rendered = renderInto(design, fileSetFor(folder.file(""), "c"), "c");
    ASSERT_TRUE(rendered.render.status.isOk()) << rendered.render.status.message();
    ASSERT_TRUE(rendered.render.design.animation.seed.has_value());
    // With the reported seed copied in, full equality shows that the seed is the only setting
    // rendering changed.
    design.animation.seed = rendered.render.design.animation.seed;
    EXPECT_EQ(rendered.render.design, design);
}

TEST(DesignFileSet, AFailureLeavesNothingBehind) {
    const test::TestDir folder;
    Design design = defaultDesign(AnimationKind::DynamicPicture);
    // The picture is never created, so rendering fails and the commit is skipped.
    design.animation.picture = folder.file("gone.ppm");
    const RenderedSet rendered = renderInto(design, fileSetFor(folder.file(""), "p"), "p");
    EXPECT_FALSE(rendered.render.status.isOk());
    EXPECT_EQ(rendered.render.status.kind(), ErrorKind::Request);  // the picture is missing
    EXPECT_EQ(folder.fileCount(), 0);
}

}  // namespace
}  // namespace plaxon
