#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <tuple>

#include "core/design/DesignFile.h"
#include "core/design/DesignFileSet.h"
#include "core/files/PendingFiles.h"
#include "tests/support/CliTestSupport.h"
#include "tests/support/DesignSamples.h"

namespace plaxon::test {
namespace {

namespace fs = std::filesystem;

// What the desktop's Save leaves: the set rendered from the design by the core's sequence,
// with the program's default animation for a table without one.
FileSet saveAsTheDesktopDoes(const Design& design, const TestDir& folder) {
    fs::create_directory(folder / "desktop");
    const FileSet files = fileSetFor(folder.file("desktop/"), "shop");
    PendingFiles pending;
    const DesignRender render =
        writeDesignFileSet(design, files, "shop", {}, pending, {}, PLAXON_DATA_DIR "/");
    EXPECT_TRUE(render.status.isOk()) << render.status.message();
    EXPECT_TRUE(pending.commitAll(Durability::Unsynced).isOk());
    return files;
}

class DesignCliRerun : public testing::TestWithParam<std::tuple<AnimationKind, SamplePattern>> {};

TEST_P(DesignCliRerun, GivesTheSameFilesByteForByte) {
    const auto [kind, pattern] = GetParam();
    const TestDir folder;
    const FileSet saved = saveAsTheDesktopDoes(sampleDesign(kind, pattern, folder), folder);
    fs::create_directory(folder / "cli");
    const CliRun run = runCli({"--design", saved.design, folder.file("cli/shop")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const FileSet rerun = fileSetFor(folder.file("cli/"), "shop");
    for (const auto& [a, b] :
         {std::pair{saved.page, rerun.page}, std::pair{saved.animation, rerun.animation},
          std::pair{saved.cellPattern, rerun.cellPattern}, std::pair{saved.design, rerun.design}}) {
        EXPECT_EQ(fs::exists(a), fs::exists(b)) << a;
        EXPECT_TRUE(readFile(a) == readFile(b)) << a << " and " << b << " differ";
    }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPatterns, DesignCliRerun,
    testing::Combine(testing::Values(AnimationKind::None, AnimationKind::MovingStripes,
                                     AnimationKind::RotatingStripes, AnimationKind::BlinkingClouds,
                                     AnimationKind::FlowingClouds, AnimationKind::DynamicPicture),
                     testing::Values(SamplePattern::None, SamplePattern::CutRectangles,
                                     SamplePattern::RoundRectFile, SamplePattern::CutBitmap)),
    [](const auto& param) {
        return kindTestName(std::get<0>(param.param)) + patternTestName(std::get<1>(param.param));
    });

Design readBack(const std::string& path) {
    const Result<Design> read = readDesignFile(path);
    EXPECT_TRUE(read.isOk()) << read.message();
    return read.isOk() ? read.value() : Design{};
}

TEST(DesignCli, EverySaveWritesTheDesignAndListsIt) {
    const TestDir folder;
    const CliRun run =
        runCli({"--json", "--animation", "blinking-clouds", "--width", "20", "--height", "20",
                "--length", "1", "--rows", "3", folder.file("shop")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["design"], folder.file("shop.plaxon"));
    const Design design = readBack(folder.file("shop.plaxon"));
    EXPECT_EQ(design.kind, AnimationKind::BlinkingClouds);
    EXPECT_EQ(design.table.rows, 3);
    // The seed drawn from the time is kept, so the design renders the same clouds again.
    ASSERT_TRUE(design.animation.seed.has_value());
    EXPECT_EQ(json["animation"]["seed"], *design.animation.seed);
}

TEST(DesignCli, OptionsGivenOverrideTheDesign) {
    const TestDir folder;
    Design design =
        sampleDesign(AnimationKind::MovingStripes, SamplePattern::RoundRectFile, folder);
    const std::string path = folder.file("start.plaxon");
    std::ofstream(path) << designText(design, path);
    const CliRun run = runCli({"--design", path, "--rows", "4", "--speed", "9", "--pattern-radius",
                               "7", "--stripe-color2", "Teal", folder.file("out")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    design.table.rows = 4;
    design.animation.speed = 9;
    design.animation.stripeColors[1] = makeRgb(0, 128, 128);
    design.cellPattern->radius = 7;
    EXPECT_EQ(readBack(folder.file("out.plaxon")), design);
}

TEST(DesignCli, AnotherAnimationStartsFromItsDefaults) {
    const TestDir folder;
    const Design design =
        sampleDesign(AnimationKind::MovingStripes, SamplePattern::RoundRectFile, folder);
    const std::string path = folder.file("start.plaxon");
    std::ofstream(path) << designText(design, path);
    const CliRun run = runCli({"--design", path, "--animation", "flowing-clouds", "--width", "20",
                               "--height", "20", "--seed", "3", folder.file("out")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    Design expected = design;
    expected.kind = AnimationKind::FlowingClouds;
    expected.animation = defaultAnimationSettings(AnimationKind::FlowingClouds);
    expected.animation.width = 20;
    expected.animation.height = 20;
    expected.animation.seed = 3;
    EXPECT_EQ(readBack(folder.file("out.plaxon")), expected);
}

TEST(DesignCli, ANewPatternStartsFromItsOwnMeasurements) {
    const TestDir folder;
    const Design design =
        sampleDesign(AnimationKind::MovingStripes, SamplePattern::RoundRectFile, folder);
    const std::string path = folder.file("start.plaxon");
    std::ofstream(path) << designText(design, path);
    const CliRun run =
        runCli({"--design", path, "--cell-pattern", "rect", "--cell-file", folder.file("out")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    CellPatternSettings rectangles = defaultCellPattern(kRectanglePattern);
    rectangles.separateFile = true;
    EXPECT_EQ(readBack(folder.file("out.plaxon")).cellPattern, rectangles);
}

struct BadDesignRun {
    const char* name;
    std::string text;
    std::vector<std::string> options;
    const char* says;
};

void PrintTo(const BadDesignRun& c, std::ostream* os) {
    *os << c.name;
}

class DesignCliRefuses : public testing::TestWithParam<BadDesignRun> {};

// A bad design is the request's fault: exit 2, the reason, and no file written.
TEST_P(DesignCliRefuses, ExitsWithTwoAndWritesNothing) {
    const BadDesignRun& c = GetParam();
    const TestDir folder;
    const std::string path = folder.file("bad.plaxon");
    std::ofstream(path, std::ios::binary) << c.text;
    std::vector<std::string> args{"--design", path};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(folder.file("out"));
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err.rfind("plaxon-cli: --design: " + path + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(folder.fileCount(), 1);
}

const std::string kHead = R"({"format": "plaxon-design", "version": 1, )";

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCliRefuses,
    testing::Values(
        BadDesignRun{"Truncated", kHead + "\n\"table\": {\"rows\": 3", {}, "line 2: the file ends"},
        BadDesignRun{"NotJson", "rows=3\n", {}, "line 1: not valid JSON"},
        BadDesignRun{"UnknownVersion",
                     R"({"format": "plaxon-design", "version": 7})",
                     {},
                     "version: version 7"},
        BadDesignRun{"OutOfRange",
                     kHead + R"("table": {"columns": -1}})",
                     {"--rows", "3"},
                     "table.columns: -1 is out of range"},
        BadDesignRun{"MissingPicture",
                     kHead + R"("animation": {"kind": "dynamic-picture", "picture": "x.png"}})",
                     {},
                     "animation.picture: no such file: 'x.png'"}),
    [](const testing::TestParamInfo<BadDesignRun>& param) {
        return std::string(param.param.name);
    });

TEST(DesignCli, AMissingDesignFileIsRefused) {
    const TestDir folder;
    const CliRun run = runCli({"--design", folder.file("none.plaxon"), folder.file("out")});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("none.plaxon: No such file or directory"), std::string::npos) << run.err;
    EXPECT_EQ(folder.fileCount(), 0);
}

// Options that need a cell pattern find it in the design file as well.
TEST(DesignCli, PatternMeasurementsFitTheDesignsPattern) {
    const TestDir folder;
    const Design design = sampleDesign(AnimationKind::None, SamplePattern::CutRectangles, folder);
    const std::string path = folder.file("start.plaxon");
    std::ofstream(path) << designText(design, path);
    const CliRun radius = runCli({"--design", path, "--pattern-radius", "3", folder.file("a")});
    EXPECT_EQ(radius.exitStatus, 2);
    EXPECT_NE(radius.err.find("--pattern-radius applies to --cell-pattern roundrect only"),
              std::string::npos)
        << radius.err;
    // As saved, a pattern to cut into no animation changes nothing but is no error.
    const CliRun cut = runCli({"--design", path, folder.file("b")});
    EXPECT_EQ(cut.exitStatus, 0) << cut.err;
}

}  // namespace
}  // namespace plaxon::test
