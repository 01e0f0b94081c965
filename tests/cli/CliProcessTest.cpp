/*
 * Runs the command from its arguments to its files and checks the page, the default animation, the
 * JSON report, the help and the refusals. Tests that write get their own TestDir, so what is found
 * there afterwards comes from the test or from the run. Exit status 0 goes with written output or
 * help, and 2 with a request that is refused. A refused request must leave an existing page as it
 * was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

namespace fs = std::filesystem;

TEST(Cli, WritesThePageNamedAfterTheTitle) {
    const TestDir folder;
    const CliRun run =
        runCli({"--table-width", "300", "--rows", "4", (folder / "shop.html").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string page = readFile(folder / "shop.htm");
    // The height was not given, so 200 is the default. The .html of the argument is dropped: the
    // page is shop.htm and its background shop.gif.
    EXPECT_NE(page.find("<table width=\"300\" height=\"200\" border=\"0\" cellpadding=\"0\" "
                        "cellspacing=\"0\" background=\"shop.gif\""),
              std::string::npos);
    EXPECT_NE(page.find("\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "shop.html"));
}

// A table without an animation gets the animation its page names: the default one, as a new
// table has in the desktop program.
TEST(Cli, ATableWithoutAnAnimationWritesTheDefaultAnimation) {
    const TestDir folder;
    const CliRun run = runCli({"--rows", "3", (folder / "plain").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(readFile(folder / "plain.htm").find("background=\"plain.gif\""), std::string::npos);
    const std::string defaultAnimation = readFile(PLAXON_DATA_DIR "/images/default.gif");
    // Two empty strings would compare equal below, so the reference is first shown to start with a
    // GIF signature.
    ASSERT_EQ(defaultAnimation.rfind("GIF89a", 0), 0u);
    EXPECT_EQ(readFile(folder / "plain.gif"), defaultAnimation);
}

TEST(Cli, JsonDescribesWhatWasWritten) {
    const TestDir folder;
    const std::string name = (folder / "demo").string();
    // Numbers outside the table's range are adjusted and the run still succeeds: a border of 500
    // becomes 100, half of 200, and 0 columns become 1. The report shows the adjusted values, not
    // the given ones.
    const CliRun run = runCli({"--json", "--border", "500", "--columns", "0", "--cell-color",
                               "Black", "--page-color", "#102030", "--hide-cells", name});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["page"], name + ".htm");
    EXPECT_TRUE(json["animation"].is_null());
    EXPECT_TRUE(json["cellPattern"].is_null());
    const auto& table = json["table"];
    EXPECT_EQ(table["border"], 100);  // half the default height
    EXPECT_EQ(table["columns"], 1);
    EXPECT_EQ(table["cellColor"], "#000000");  // the page list's black
    EXPECT_EQ(table["pageColor"], "#102030");
    EXPECT_EQ(table["showCells"], false);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class CliUsage : public testing::TestWithParam<UsageCase> {};

// Usage errors exit with 2, name the culprit and write nothing.
TEST_P(CliUsage, ExitsWithTwo) {
    const TestDir folder;
    std::vector<std::string> args = GetParam().args;
    for (auto& arg : args) {
        // The match is on the whole argument. "OUT/" in FolderAsName is passed on as it stands, a
        // path that ends in a slash and so holds no file name.
        if (arg == "OUT")
            arg = (folder / "out").string();
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The names become part of the test names, so they must be unique here and made of letters and
// digits. "Grey" is refused as a colour although the test above gives "Black" by name.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsage,
    testing::Values(UsageCase{"UnknownOption", {"--bogus", "OUT"}, "--bogus"},
                    UsageCase{"MissingName", {"--rows", "3"}, "NAME"},
                    UsageCase{"MalformedNumber", {"--rows", "12abc", "OUT"}, "--rows"},
                    UsageCase{"MalformedColor", {"--cell-color", "Grey", "OUT"}, "--cell-color"},
                    UsageCase{"FolderAsName", {"OUT/"}, "NAME"}),
    [](const testing::TestParamInfo<UsageCase>& caseInfo) { return caseInfo.param.name; });

// A folder that is not there and a table refused before writing are request errors, the first
// with the system's reason. Either way the old page stays.
TEST(Cli, AMissingFolderOrARefusedTableKeepsTheOldOne) {
    const TestDir folder;
    const std::string missing = (folder / "nowhere" / "x").string();
    CliRun run = runCli({missing});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(missing + ".htm"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": No such file or directory"), std::string::npos) << run.err;

    // The old page is planted before the run so that a write begun before the refusal would show
    // as changed text.
    std::ofstream(folder / "kept.htm") << "old";
    run = runCli({"--rows", "2000000", (folder / "kept").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("too many cells"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(folder / "kept.htm"), "old");
}

TEST(Cli, HelpExitsWithZero) {
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    // Help goes to standard output and needs no NAME.
    EXPECT_NE(run.out.find("--table-width"), std::string::npos);
}

}  // namespace
}  // namespace plaxon::test
