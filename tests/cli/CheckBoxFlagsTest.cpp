#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/design/DesignFile.h"
#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

// A version 1 design, written as earlier builds wrote it, with every check box turned from its
// default: check boxes are JSON true and false.
constexpr const char* kTurnedDesign = R"({"format": "plaxon-design", "version": 1,
 "table": {"showCells": false, "rows": 3},
 "animation": {"kind": "moving-stripes", "width": 20, "height": 20, "dither": false,
               "backgroundStripes": true},
 "cellPattern": {"pattern": "rect", "separateFile": true}})";

struct FlagCase {
    const char* name;
    std::vector<std::string> options;
    bool fromDesign;  // start from kTurnedDesign, else from the defaults
    std::function<bool(const Design&)> value;
    bool expected;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckBoxFlag : public testing::TestWithParam<FlagCase> {};

// A check box's option takes no value and sets the box as the desktop's click does; its
// opposite undoes what a design file holds.
TEST_P(CheckBoxFlag, SetsTheBox) {
    const FlagCase& c = GetParam();
    const TestDir folder;
    std::vector<std::string> args;
    if (c.fromDesign) {
        const std::string path = folder.file("start.plaxon");
        std::ofstream(path) << kTurnedDesign;
        args = {"--design", path};
    } else {
        args = {"--animation", "moving-stripes", "--width", "20", "--height",
                "20",          "--cell-pattern", "rect"};
    }
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(folder.file("out"));
    const CliRun run = runCli(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Result<Design> written = readDesignFile(folder.file("out.plaxon"));
    ASSERT_TRUE(written.isOk()) << written.message();
    EXPECT_EQ(c.value(written.value()), c.expected);
}

bool showCells(const Design& d) {
    return d.table.showCells;
}
bool dither(const Design& d) {
    return d.animation.output.dither;
}
bool backgroundStripes(const Design& d) {
    return d.animation.backgroundStripes;
}
bool separateFile(const Design& d) {
    return d.cellPattern && d.cellPattern->separateFile;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CheckBoxFlag,
    testing::Values(
        FlagCase{"HideCells", {"--hide-cells"}, false, showCells, false},
        FlagCase{"ShowCellsOverDesign", {"--show-cells"}, true, showCells, true},
        FlagCase{"DesignKeepsHiddenCells", {}, true, showCells, false},
        FlagCase{"NoDither", {"--no-dither"}, false, dither, false},
        FlagCase{"DitherOverDesign", {"--dither"}, true, dither, true},
        FlagCase{"BackgroundStripes", {"--background-stripes"}, false, backgroundStripes, true},
        FlagCase{"BackgroundStripesOffByDefault", {}, false, backgroundStripes, false},
        FlagCase{"DesignKeepsBackgroundStripes", {}, true, backgroundStripes, true},
        FlagCase{"NoBackgroundStripesOverDesign",
                 {"--no-background-stripes"},
                 true,
                 backgroundStripes,
                 false},
        FlagCase{"CellFile", {"--cell-file"}, false, separateFile, true},
        FlagCase{"NoCellFileOverDesign", {"--no-cell-file"}, true, separateFile, false},
        FlagCase{"LastOfTwoWins",
                 {"--background-stripes", "--no-background-stripes"},
                 false,
                 backgroundStripes,
                 false}),
    [](const testing::TestParamInfo<FlagCase>& param) { return std::string(param.param.name); });

// The number the option took in earlier builds is refused, and the message says why.
TEST(CheckBoxFlags, TakeNoValue) {
    const TestDir folder;
    const CliRun run =
        runCli({"--animation", "moving-stripes", "--background-stripes", "1", folder.file("out")});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("--background-stripes is a check box and takes no value; give "
                           "--background-stripes to set it or --no-background-stripes to clear it"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folder.fileCount(), 0);
}

// An opposite is an animation option like the box's own, and messages name the one given.
TEST(CheckBoxFlags, OppositeNeedsAnAnimationThatHasTheBox) {
    const TestDir folder;
    const CliRun run =
        runCli({"--animation", "blinking-clouds", "--no-background-stripes", folder.file("out")});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("--no-background-stripes does not apply to Blinking Clouds; it "
                           "applies to Moving Stripes and Rotating Stripes"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace plaxon::test
