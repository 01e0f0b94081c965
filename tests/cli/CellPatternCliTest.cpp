#include "cli/CellPatternOptions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CliTestSupport.h"
#include "tests/support/GifReader.h"
#include "tests/support/PatternFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::runCli;

TEST(CellPatternCli, CellFileWritesThePatternAndThePageWithTheCellLayer) {
    const test::TestDir folder;
    const std::string name = folder.file("demo");
    const CliRun run = runCli(
        {"--cell-pattern", "roundrect", "--cell-file", "--cell-color", "#ff0000", "--json", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["cellPattern"], name + "-cell.gif");
    EXPECT_EQ(json["table"]["hasCellPattern"], true);
    EXPECT_NE(test::readFile(name + ".htm").find("background=\"demo-cell.gif\""),
              std::string::npos);

    const std::optional<test::DecodedGif> gif = test::decodeGif(name + "-cell.gif");
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->width, 450);
    EXPECT_EQ(gif->height, 200);
    EXPECT_EQ(gif->palette[0], kBlack);
    EXPECT_EQ(gif->palette[1], makeRgb(255, 0, 0));
    EXPECT_EQ(gif->frames.at(0).transparent, 0);
    EXPECT_EQ(gif->index(0, 76, 3), 0);  // on the first rounded outline
    EXPECT_EQ(gif->index(0, 76, 50), 1);
}

// A bitmap of the program's own goes by its name, on the command line and in the design, and
// the name reads as the same bitmap its path does.
TEST(CellPatternCli, AProgramsBitmapGoesByItsName) {
    const test::TestDir folder;
    const std::string byName = folder.file("named");
    const CliRun named = runCli({"--cell-pattern", "Circle", "--cell-file", byName});
    ASSERT_EQ(named.exitStatus, 0) << named.err;
    EXPECT_NE(test::readFile(byName + ".plaxon").find("\"pattern\": \"circle\""), std::string::npos)
        << test::readFile(byName + ".plaxon");
    const std::string byPath = folder.file("path");
    const CliRun path = runCli(
        {"--cell-pattern", PLAXON_DATA_DIR "/CellPattern/Circle.bmp", "--cell-file", byPath});
    ASSERT_EQ(path.exitStatus, 0) << path.err;
    EXPECT_EQ(test::readFile(byName + "-cell.gif"), test::readFile(byPath + "-cell.gif"));
    EXPECT_EQ(test::readFile(byPath + ".plaxon"), test::readFile(byName + ".plaxon"));

    // A design naming it reopens wherever the design is.
    fs::create_directory(folder / "moved");
    fs::copy_file(byName + ".plaxon", folder.file("moved/named.plaxon"));
    const CliRun again =
        runCli({"--design", folder.file("moved/named.plaxon"), folder.file("again")});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(test::readFile(folder.file("again-cell.gif")), test::readFile(byName + "-cell.gif"));

    const CliRun unknown = runCli({"--cell-pattern", "moon", folder.file("moon")});
    EXPECT_EQ(unknown.exitStatus, 2);
    EXPECT_NE(unknown.err.find("'moon' is neither rect, roundrect, one of Plaxon's bitmaps nor an "
                               "existing bitmap file"),
              std::string::npos)
        << unknown.err;
}

TEST(CellPatternCli, BitmapPatternIsWritten) {
    const test::TestDir folder;
    const std::string bmp = folder.file("Dots.bmp");
    test::writeOneBitBmp(bmp, 8, 8, [](int x, int y) { return x == y; });
    const std::string name = folder.file("t");
    const CliRun run = runCli({"--cell-pattern", bmp, "--cell-file", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::optional<test::DecodedGif> gif = test::decodeGif(name + "-cell.gif");
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->index(0, 2, 2), 0);  // the diagonal's first pixel in the first cell
    EXPECT_EQ(gif->index(0, 100, 2), 1);
}

// A bitmap that is no picture is a wrong request, whether it goes into a file of its own or
// is cut into the frames.
TEST(CellPatternCli, UnreadableBitmapExitsWithTwo) {
    const test::TestDir folder;
    const std::string bmp = folder.file("Broken.bmp");
    std::ofstream(bmp) << "not a bitmap";
    for (const std::vector<std::string>& use :
         {std::vector<std::string>{"--cell-file"},
          std::vector<std::string>{"--animation", "moving-stripes"}}) {
        std::vector<std::string> args{"--cell-pattern", bmp};
        args.insert(args.end(), use.begin(), use.end());
        args.push_back(folder.file("t"));
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitStatus, 2) << use.front();
        EXPECT_NE(run.err.find(bmp), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder.file("t.htm")));
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class CellPatternUsage : public testing::TestWithParam<UsageCase> {};

// Usage errors exit with 2, say what is wrong and write nothing.
TEST_P(CellPatternUsage, ExitsWithTwo) {
    const test::TestDir folder;
    std::vector<std::string> args = GetParam().args;
    args.push_back(folder.file("out"));
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.file("out.htm")));
    EXPECT_FALSE(fs::exists(folder.file("out-cell.gif")));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CellPatternUsage,
    testing::Values(UsageCase{"NoAnimationToCut", {"--cell-pattern", "rect"}, "needs --animation"},
                    UsageCase{"UnknownPattern", {"--cell-pattern", "oval", "--cell-file"}, "oval"},
                    UsageCase{"BorderWithoutPattern", {"--pattern-border", "3"}, "--cell-pattern"},
                    UsageCase{"CellFileWithoutPattern", {"--cell-file"}, "--cell-pattern"},
                    UsageCase{"RadiusOfARectangle",
                              {"--cell-pattern", "rect", "--pattern-radius", "9", "--cell-file"},
                              "--pattern-radius"},
                    UsageCase{"MalformedMargin",
                              {"--cell-pattern", "rect", "--pattern-margin", "2x", "--cell-file"},
                              "--pattern-margin"}),
    [](const testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

TEST(CellPatternUsageCheck, ShapeNumbersDoNotFitABitmap) {
    CellPatternChoice options;
    options.pattern = "Dots.bmp";
    options.separateFile = true;
    EXPECT_FALSE(cellPatternUsageError(options, false).has_value());
    options.margin = 3;
    EXPECT_TRUE(cellPatternUsageError(options, false).has_value());
}

TEST(CellPatternUsageCheck, AnAnimationTakesThePatternIntoItsFrames) {
    CellPatternChoice options;
    options.pattern = "rect";
    EXPECT_TRUE(cellPatternUsageError(options, false).has_value());
    EXPECT_FALSE(cellPatternUsageError(options, true).has_value());
}

}  // namespace
}  // namespace plaxon
