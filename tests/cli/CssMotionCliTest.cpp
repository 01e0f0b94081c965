// --motion on the command line: what cannot be one picture moved is refused with exit status 2
// and nothing written; what can reports its picture, and a GIF choice of many colours gives a
// PNG.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

class CssMotionRefusalCli : public testing::TestWithParam<Refusal> {};

TEST_P(CssMotionRefusalCli, ExitsTwoWithNothingWritten) {
    const TestDir folder;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--motion", "css", folder.file("shop")});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(folder.fileCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    KindsThatCannot, CssMotionRefusalCli,
    testing::Values(
        Refusal{{"--animation", "rotating-stripes"}, "--motion does not apply to Rotating Stripes"},
        Refusal{{"--animation", "blinking-clouds"}, "--motion does not apply to Blinking Clouds"},
        Refusal{{"--animation", "moving-stripes", "--width", "130", "--height", "90"},
                "Moving Stripes at 130 \u00d7 90 does not tile; press Tile or use the frames"}));

// A picture of thousands of colours: every pixel its own.
std::string manyColoredPicture(const TestDir& folder) {
    const std::string path = folder.file("many.ppm");
    std::ofstream out(path, std::ios::binary);
    out << "P6\n64 64\n255\n";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            out.put(static_cast<char>(x * 4)).put(static_cast<char>(y * 4)).put(90);
    return path;
}

TEST(CssMotionCli, AGifChoiceOfManyColoursGivesAPngThatThePageNames) {
    const TestDir folder;
    const CliRun run = runCli({"--json", "--animation", "dynamic-picture", "--picture",
                               manyColoredPicture(folder), "--motion", "css", folder.file("shop")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["animation"]["path"], folder.file("shop.png"));
    EXPECT_EQ(report["animation"]["motion"], "css");
    EXPECT_EQ(report["animation"]["cssMotion"]["format"], "png");
    EXPECT_EQ(report["animation"]["cssMotion"]["offsets"], report["animation"]["frames"]);
    EXPECT_TRUE(std::filesystem::exists(folder / "shop.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "shop.gif"));
    EXPECT_NE(readFile(folder / "shop.htm").find("background=\"shop.png\""), std::string::npos);
}

TEST(CssMotionCli, ACutPatternIsLaidOverTheTableWithANote) {
    const TestDir folder;
    const CliRun run = runCli({"--json", "--animation", "flowing-clouds", "--seed", "3",
                               "--cell-pattern", "rect", "--motion", "css", folder.file("shop")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["cellPattern"], folder.file("shop-cell.gif"));
    EXPECT_TRUE(report["table"]["hasCellPattern"].get<bool>());
    ASSERT_TRUE(report.contains("cellPatternNote"));
    EXPECT_NE(report["cellPatternNote"].get<std::string>().find("laid over the table"),
              std::string::npos);
}

}  // namespace
}  // namespace plaxon::test
