/*
 * Runs plaxon-cli with the cloud and picture animations and checks what the user gets back: the
 * exit status, the JSON report, the GIF and the error text. Successful runs go through runJson,
 * which asks for JSON and parses it, so the tests can compare the values the program settled on
 * with those asked for. Refused runs call runCli directly and look for exit status 2 and a telling
 * message. Each test works in a temporary folder of its own, and the name to write is the last
 * argument.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/support/CliTestSupport.h"
#include "tests/support/GifReader.h"

namespace plaxon::test {
namespace {

// Writes a 64 × 64 binary PPM in two colours.
std::string writePicture(const TestDir& folder) {
    const std::string path = (folder / "tile.ppm").string();
    std::ofstream out(path, std::ios::binary);
    out << "P6\n64 64\n255\n";
    // With 64 pixels to a row, i % 64 is the column: columns 0 to 31 get red 200, columns 32 to 63
    // red 20, and green and blue stay at 40 and 90.
    for (int i = 0; i < 64 * 64; ++i) {
        out.put(static_cast<char>(i % 64 < 32 ? 200 : 20)).put(40).put(90);
    }
    return path;
}

// Puts --json in front, so that `args` can end with the name to write. A failed run is reported
// with its error text and its output is not parsed.
nlohmann::json runJson(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--json"};
    all.insert(all.end(), args.begin(), args.end());
    const CliRun run = runCli(all);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.out) : nlohmann::json{};
}

TEST(CloudsCli, BlinkingCloudsStoreTheFittedLengthAndRepeatWithASeed) {
    const TestDir folder;
    const std::vector<std::string> options{
        "--animation", "blinking-clouds", "--clouds-per-second", "1", "--length", "100", "--seed",
        "77"};
    auto args = options;
    args.push_back((folder / "a").string());
    const auto json = runJson(args);
    // A length of 100 is asked for and 98 is reported; 980 frames over 98 make ten frames per unit
    // of length.
    EXPECT_EQ(json["animation"]["frames"], 980);
    EXPECT_EQ(json["animation"]["length"], 98);
    EXPECT_EQ(json["animation"]["seed"], 77);

    // Replaces the name to write and nothing else, so both runs share the seed and the options.
    args.back() = (folder / "b").string();
    runJson(args);
    EXPECT_EQ(readFile(folder / "a.gif"), readFile(folder / "b.gif"));
}

TEST(CloudsCli, FlowingCloudsStoreTheRaisedDistanceAndCappedSqueeze) {
    const TestDir folder;
    const auto json = runJson({"--animation", "flowing-clouds", "--cloud-distance", "0",
                               "--cloud-squeeze", "1500", (folder / "f").string()});
    // Values beyond the limits are moved to the limit and the run still succeeds: 0 becomes 1, and
    // 1500 becomes 1000.
    EXPECT_EQ(json["animation"]["cloudDistance"], 1);
    EXPECT_EQ(json["animation"]["cloudSqueeze"], 1000);
    const auto gif = test::decodeGif((folder / "f.gif").string());
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->frames.size(), 66u);
}

TEST(CloudsCli, DynamicPictureReportsTheEnlargedCanvas) {
    const TestDir folder;
    const auto json = runJson({"--animation", "dynamic-picture", "--picture", writePicture(folder),
                               (folder / "p").string()});
    // The 64 × 64 picture gives a canvas four times as wide and as high.
    EXPECT_EQ(json["animation"]["width"], 256);
    EXPECT_EQ(json["animation"]["height"], 256);
    EXPECT_EQ(json["animation"]["frames"], 64);
}

TEST(CloudsCli, MissingPictureIsRefusedAndKeepsTheOldAnimation) {
    const TestDir folder;
    {
        // The inner block closes the stream, so "old" is on disk before the program runs.
        std::ofstream old(folder / "p.gif", std::ios::binary);
        old << "old";
    }
    const std::string missing = (folder / "missing.png").string();
    const CliRun run =
        runCli({"--animation", "dynamic-picture", "--picture", missing, (folder / "p").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_EQ(readFile(folder / "p.gif"), "old");
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits;
// `message` is a piece of the expected error text.
struct MisfitCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const MisfitCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudsCliMisfit : public testing::TestWithParam<MisfitCase> {};

TEST_P(CloudsCliMisfit, IsAUsageError) {
    const TestDir folder;
    auto args = GetParam().args;
    args.push_back((folder / "x").string());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudsCliMisfit,
    testing::Values(
        MisfitCase{"NoPicture", {"--animation", "dynamic-picture"}, "Fill the filename to load"},
        MisfitCase{"SeedForPicture",
                   {"--animation", "dynamic-picture", "--picture", "a.png", "--seed", "1"},
                   "--seed does not apply to Dynamic Picture"},
        MisfitCase{"AngleForBlinking",
                   {"--animation", "blinking-clouds", "--angle", "3"},
                   "--angle does not apply to Blinking Clouds"},
        MisfitCase{"LengthForFlowing",
                   {"--animation", "flowing-clouds", "--length", "3"},
                   "--length does not apply to Flowing Clouds"},
        MisfitCase{"BadColour",
                   {"--animation", "flowing-clouds", "--cloud-color2", "nope"},
                   "is not a colour"}),
    [](const testing::TestParamInfo<MisfitCase>& param) { return param.param.name; });

}  // namespace
}  // namespace plaxon::test
