// The sets of one folder, through plaxon-cli as a process: a save never replaces a file that
// another set's page names, and a save leaves none of its own images behind that its new page
// no longer names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/robustness/FaultSupport.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// Saved under the name "a", these options leave a.gif, a.htm, a.plaxon and the cell pattern file
// a-cell.gif. That last name is what the collision cases below rely on.
const std::vector<std::string> kWithCellFile = {
    "--animation", "moving-stripes", "--width", "20",         "--height",
    "20",          "--cell-pattern", "rect",    "--cell-file"};
// The same animation without a cell pattern file. Saved under the name "a-cell", its animation is
// a-cell.gif, exactly the name the set "a" uses for its cell pattern file.
const std::vector<std::string> kPlain = {"--animation", "moving-stripes", "--width",
                                         "20",          "--height",       "20"};

// Puts the set's name in front of the options. `args` is a copy, so the shared option lists stay
// unchanged from case to case.
std::vector<std::string> run(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), name);
    return args;
}

// Appends to a copy too, so a variant such as `--format webp` does not alter the list it starts
// from.
std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// One save after another in one folder, and the names the folder holds after the second.
struct SequenceCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    std::string firstName;
    std::vector<std::string> first;
    std::string secondName;
    std::vector<std::string> second;
    // Also selects how strict the check is: for a nonzero status the contents of the files are
    // compared as well as their names.
    int secondStatus;
    const char* message;  // part of the second run's error; empty when it succeeds
    // Must be in sorted order, as folderEntries() returns it: '-' comes before '.', so a-cell.gif
    // stands ahead of a.gif.
    std::vector<std::string> namesAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(SaveSequenceTest, LeavesTheFolderAsExpected) {
    const SequenceCase& c = GetParam();
    const test::TestDir dir;
    // Stops the test if the first save fails, since the second would then meet no earlier set to
    // protect or clean up.
    ASSERT_EQ(test::runCli(run(dir.file(c.firstName), c.first)).status, 0);
    std::vector<std::string> before;
    // Joins name and content into one entry per file, so a single vector comparison later notices
    // a file added, removed or rewritten.
    for (const std::string& name : test::folderEntries(dir.path()))
        before.push_back(name + ":" + test::readFile(dir / name));
    const test::ProcessResult second = test::runCli(run(dir.file(c.secondName), c.second));
    // Checked before the status, which holds the signal number for a killed run: SIGINT is 2 and
    // would pass for the expected exit status 2.
    ASSERT_TRUE(second.exited);
    EXPECT_EQ(second.status, c.secondStatus) << second.err;
    EXPECT_NE(second.err.find(c.message), std::string::npos) << second.err;
    EXPECT_EQ(test::folderEntries(dir.path()), c.namesAfter);
    // A refused save must leave each file byte for byte as it was. A successful one may rewrite
    // its own files, so there only the names are checked.
    if (c.secondStatus != 0) {
        std::vector<std::string> after;
        for (const std::string& name : test::folderEntries(dir.path()))
            after.push_back(name + ":" + test::readFile(dir / name));
        EXPECT_EQ(after, before);
    }
}

// The first three cases reuse the name "a" and expect files its new page no longer needs to go.
// The others pair "a" with "a-cell", which meet at a-cell.gif: whichever set comes second is
// refused with status 2 if it would write that file. In the last case "a" has no cell pattern
// file, so nothing is refused, but its clean-up must still spare a-cell.gif, which the other set's
// page names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSequenceTest,
    testing::Values(
        SequenceCase{"GifToWebPLeavesNoGif",
                     "a",
                     kWithCellFile,
                     "a",
                     plus(kWithCellFile, {"--format", "webp"}),
                     0,
                     "",
                     {"a-cell.webp", "a.htm", "a.plaxon", "a.webp"}},
        SequenceCase{"WebPToGifLeavesNoWebP",
                     "a",
                     plus(kWithCellFile, {"--format", "webp"}),
                     "a",
                     kWithCellFile,
                     0,
                     "",
                     {"a-cell.gif", "a.gif", "a.htm", "a.plaxon"}},
        SequenceCase{"DroppingTheCellFileRemovesIt",
                     "a",
                     kWithCellFile,
                     "a",
                     kPlain,
                     0,
                     "",
                     {"a.gif", "a.htm", "a.plaxon"}},
        SequenceCase{"AnotherSetsCellFileIsNotReplaced",
                     "a",
                     kWithCellFile,
                     "a-cell",
                     kPlain,
                     2,
                     "a-cell.gif belongs to the set of ",
                     {"a-cell.gif", "a.gif", "a.htm", "a.plaxon"}},
        SequenceCase{"AnotherSetsAnimationIsNotReplaced",
                     "a-cell",
                     kPlain,
                     "a",
                     kWithCellFile,
                     2,
                     "a-cell.htm, which names it",
                     {"a-cell.gif", "a-cell.htm", "a-cell.plaxon"}},
        SequenceCase{"NamesNotTakenByTheOtherSetAreFree",
                     "a",
                     kPlain,
                     "a-cell",
                     kPlain,
                     0,
                     "",
                     {"a-cell.gif", "a-cell.htm", "a-cell.plaxon", "a.gif", "a.htm", "a.plaxon"}},
        SequenceCase{"AnotherSetsFileIsNotRemovedEither",
                     "a-cell",
                     kPlain,
                     "a",
                     kPlain,
                     0,
                     "",
                     {"a-cell.gif", "a-cell.htm", "a-cell.plaxon", "a.gif", "a.htm", "a.plaxon"}}),
    [](const testing::TestParamInfo<SequenceCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace plaxon
