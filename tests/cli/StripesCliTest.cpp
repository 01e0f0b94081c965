#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/CliTestSupport.h"
#include "tests/support/GifReader.h"

namespace plaxon::test {
namespace {

nlohmann::json animationJson(const CliRun& run) {
    return nlohmann::json::parse(run.out)["animation"];
}

TEST(StripesCli, MovingStripesDemoLoopsAt315DegreesWithoutAJump) {
    const TestDir folder;
    const std::string name = (folder / "demo").string();
    const CliRun run =
        runCli({"--animation", "moving-stripes", "--stripes", "3", "--no-dither", "--json", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto animation = animationJson(run);
    EXPECT_EQ(animation["path"], name + ".gif");
    EXPECT_EQ(animation["angle"], 315);
    EXPECT_EQ(animation["step"], 2);
    EXPECT_EQ(animation["width"], 120);
    EXPECT_EQ(animation["height"], 120);
    EXPECT_EQ(animation["frames"], 20);  // a cycle of 40 lines, 2 a frame
    EXPECT_EQ(animation["delay"], 10);
    EXPECT_GT(animation["colors"].get<int>(), 3);

    const DecodedGif gif = readGif(name + ".gif");
    ASSERT_EQ(gif.frames.size(), 20U);
    EXPECT_EQ(gif.loops, 0);
    // At 315 degrees the stripes move right (and down) by the step every frame, and the
    // frame after the last would be the first again.
    for (std::size_t frame = 0; frame < 20; ++frame) {
        const std::size_t next = (frame + 1) % 20;
        for (int x = 0; x + 2 < 120; ++x) {
            ASSERT_EQ(gif.color(next, x + 2, 60), gif.color(frame, x, 60)) << frame << ", " << x;
        }
    }
}

TEST(StripesCli, OptionsReachTheGenerator) {
    const TestDir folder;
    const std::string name = (folder / "rot").string();
    const CliRun run = runCli({"--animation", "rotating-stripes", "--width", "90", "--height", "4",
                               "--speed", "1", "--stripe-color1", "Black", "--json", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto animation = animationJson(run);
    EXPECT_EQ(animation["speed"], 3);
    EXPECT_EQ(animation["step"], 1);
    EXPECT_EQ(animation["width"], 90);
    EXPECT_EQ(animation["height"], 5);  // the setter's limit
    EXPECT_EQ(animation["delay"], 33);  // speed raised to 3
    const DecodedGif gif = readGif(name + ".gif");
    ASSERT_FALSE(gif.frames.empty());
    bool sawAnimationBlack = false;
    for (const int index : gif.frames[0].indices)
        sawAnimationBlack |= gif.palette[static_cast<std::size_t>(index)] == makeRgb(15, 15, 15);
    EXPECT_TRUE(sawAnimationBlack);
}

TEST(StripesCli, TileAndFitToCellSizeTheAnimation) {
    const TestDir folder;
    CliRun run =
        runCli({"--animation", "moving-stripes", "--tile", "--stripe-width", "1",
                "--stripe-distance", "0", "--angle", "90", "--json", (folder / "tile").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(animationJson(run)["width"], 10);
    EXPECT_EQ(animationJson(run)["height"], 5);  // 4, raised by the setter

    run = runCli(
        {"--animation", "rotating-stripes", "--fit-to-cell", "--json", (folder / "cell").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(animationJson(run)["width"], 150);
    EXPECT_EQ(animationJson(run)["height"], 100);
}

struct MisfitCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

void PrintTo(const MisfitCase& c, std::ostream* os) {
    *os << c.name;
}

class StripesCliMisfit : public testing::TestWithParam<MisfitCase> {};

TEST_P(StripesCliMisfit, ExitsWithTwoAndWritesNothing) {
    const TestDir folder;
    std::vector<std::string> args = GetParam().args;
    args.push_back((folder / "out").string());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, StripesCliMisfit,
    testing::Values(
        MisfitCase{
            "AngleOfRotating", {"--animation", "rotating-stripes", "--angle", "0"}, "--angle"},
        MisfitCase{"TileOfRotating", {"--animation", "rotating-stripes", "--tile"}, "--tile"},
        MisfitCase{
            "FitOfMoving", {"--animation", "moving-stripes", "--fit-to-cell"}, "--fit-to-cell"},
        MisfitCase{"UnknownKind", {"--animation", "zigzag"}, "zigzag"},
        MisfitCase{"BadColour",
                   {"--animation", "moving-stripes", "--stripe-color2", "Grey"},
                   "--stripe-color2"}),
    [](const testing::TestParamInfo<MisfitCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace plaxon::test
