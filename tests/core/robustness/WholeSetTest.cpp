// The files of one save (page, animation, cell pattern file) are replaced all together or not
// at all. Through plaxon-cli as a process: refusals found before writing, a full disk while the
// page is written, a signal at any moment, memory running out, another run saving to the same
// name; and the names the set may have: links kept, names up to the system's limit.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/files/FileSetLock.h"
#include "tests/core/robustness/FaultSupport.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every name in a folder with its bytes: a file set as the user sees it.
struct FolderState {
    std::vector<std::string> names;
    std::vector<std::string> bytes;
    bool operator==(const FolderState&) const = default;
};

FolderState stateOf(const fs::path& folder) {
    FolderState state{test::folderEntries(folder), {}};
    for (const std::string& name : state.names) {
        state.bytes.push_back(fs::is_regular_file(folder / name) ? test::readFile(folder / name)
                                                                 : "(not a file)");
    }
    return state;
}

void PrintTo(const FolderState& state, std::ostream* os) {
    for (std::size_t i = 0; i < state.names.size(); ++i) {
        *os << state.names[i] << " (" << state.bytes[i].size() << " bytes) ";
    }
}

std::vector<std::string> withName(const fs::path& stem, std::vector<std::string> args) {
    args.insert(args.begin(), stem.string());
    return args;
}

const std::vector<std::string> kFullSet = {
    "--animation", "moving-stripes", "--width", "30",         "--height",
    "30",          "--cell-pattern", "rect",    "--cell-file"};

// A save refused part way, after a first run wrote the whole set: the previous files stay byte
// for byte and no temporary file is left.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    int exitStatus;       // 0: 1 or 2, as the command line classes it
    const char* message;  // part of the error
    std::function<void(const fs::path& folder)> prepare;  // after the first run
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedSaveTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSaveTest, KeepsEveryPreviousFile) {
    const RefusedCase& c = GetParam();
    const test::TestDir dir;
    const fs::path stem = dir.path() / "table";
    ASSERT_EQ(test::runCli(withName(stem, kFullSet)).status, 0);
    if (c.prepare) {
        c.prepare(dir.path());
    }
    const FolderState previous = stateOf(dir.path());
    const rlim_t limit = c.fileSizeLimit;
    const test::ProcessResult run = test::runCli(withName(stem, c.args), [limit] {
        if (limit != RLIM_INFINITY) {
            test::limitFileSize(limit);
        }
    });
    ASSERT_TRUE(run.exited) << run.err;
    if (c.exitStatus != 0) {
        EXPECT_EQ(run.status, c.exitStatus) << run.err;
    } else {
        EXPECT_TRUE(run.status == 1 || run.status == 2) << run.err;
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(stateOf(dir.path()), previous);
}

// Puts a link to `to` in the place of the file `name`; "pipe" is a FIFO made beside it.
void replaceWithLink(const fs::path& folder, const std::string& name, const std::string& to) {
    if (to == "pipe")
        ::mkfifo((folder / "pipe").c_str(), 0600);
    fs::remove(folder / name);
    fs::create_symlink(to, folder / name);
}

std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    testing::Values(
        RefusedCase{"TooManyCells",
                    plus(kFullSet, {"--rows", "2000", "--columns", "2000"}),
                    2,
                    "too many cells",
                    {}},
        RefusedCase{"PageIsAFolder", kFullSet, 2, "table.htm: Is a directory",
                    [](const fs::path& folder) {
                        fs::remove(folder / "table.htm");
                        fs::create_directory(folder / "table.htm");
                    }},
        RefusedCase{"AnimationTooLargeWithACellFile",
                    {"--animation", "moving-stripes", "--width", "16384", "--height", "16384",
                     "--cell-pattern", "rect", "--cell-file", "--rows", "4"},
                    2,
                    "The animation is too large",
                    {}},
        RefusedCase{"MistypedPictureWithACellFile",
                    {"--animation", "dynamic-picture", "--picture", "no-such-picture.png",
                     "--cell-pattern", "rect", "--cell-file", "--rows", "4"},
                    0,
                    "no-such-picture.png",
                    {}},
        RefusedCase{"AnimationLinksToAFifo", kFullSet, 2,
                    "/pipe): it is not a regular file (a FIFO)",
                    [](const fs::path& folder) { replaceWithLink(folder, "table.gif", "pipe"); }},
        RefusedCase{"PageLinksToAFifo", kFullSet, 2, "(a FIFO)",
                    [](const fs::path& folder) { replaceWithLink(folder, "table.htm", "pipe"); }},
        RefusedCase{"CellFileIsAFifo", kFullSet, 2, "table-cell.gif: it is not a regular file",
                    [](const fs::path& folder) {
                        fs::remove(folder / "table-cell.gif");
                        ::mkfifo((folder / "table-cell.gif").c_str(), 0600);
                    }},
        RefusedCase{
            "AnimationLinksToThePage", kFullSet, 2, "both lead to",
            [](const fs::path& folder) { replaceWithLink(folder, "table.gif", "table.htm"); }},
        RefusedCase{
            "PageLinksToTheDesign", kFullSet, 2, "both lead to",
            [](const fs::path& folder) { replaceWithLink(folder, "table.htm", "table.plaxon"); }},
        // The page of 100,000 cells passes the limit that the animation and cell file do not.
        RefusedCase{"FullDiskWhileWritingThePage",
                    plus(kFullSet, {"--rows", "1000", "--columns", "100"}),
                    1,
                    "Cannot write ",
                    {},
                    1'000'000}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// The full disk names the page and its reason.
TEST(FullDiskTest, TheMessageNamesThePageAndTheSystemsReason) {
    const test::TestDir dir;
    const fs::path stem = dir.path() / "table";
    const test::ProcessResult run =
        test::runCli(withName(stem, plus(kFullSet, {"--rows", "1000", "--columns", "100"})),
                     [] { test::limitFileSize(1'000'000); });
    EXPECT_EQ(run.err, "plaxon-cli: Cannot write " + stem.string() + ".htm: File too large\n");
    EXPECT_TRUE(test::folderEntries(dir.path()).empty());
}

// Ctrl+C or SIGTERM at any moment of a save: the run either finished first (exit 0, every file
// new) or stopped (ended by the signal, every file as before), never a mixture. The signal comes
// after a wait long enough to land in the setup, the mask, the frames, the page or the commit.
struct SignalledCase {
    const char* name;
    std::vector<std::string> previous;  // the first run's options
    std::vector<std::string> next;      // the signalled run's
};

void PrintTo(const SignalledCase& c, std::ostream* os) {
    *os << c.name;
}

class SignalledSaveTest
    : public testing::TestWithParam<std::tuple<SignalledCase, std::chrono::milliseconds>> {};

TEST_P(SignalledSaveTest, ReplacesAllOrNothing) {
    const auto& [c, wait] = GetParam();
    const test::TestDir reference;
    ASSERT_EQ(test::runCli(withName(reference / "table", c.next)).status, 0);
    const test::TestDir dir;
    ASSERT_EQ(test::runCli(withName(dir / "table", c.previous)).status, 0);
    const FolderState previous = stateOf(dir.path());
    const FolderState next = stateOf(reference.path());
    ASSERT_NE(previous, next);

    const pid_t child = test::startCli(withName(dir / "table", c.next));
    std::this_thread::sleep_for(wait);
    ::kill(child, SIGINT);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(stateOf(dir.path()), next);
    } else {
        EXPECT_EQ(WTERMSIG(status), SIGINT);
        EXPECT_EQ(stateOf(dir.path()), previous);
    }
}

const SignalledCase kSignalledCases[] = {
    {"PageOnly", {"--rows", "999", "--columns", "1000"}, {"--rows", "1000", "--columns", "1000"}},
    {"LargeCellFile",
     {"--table-width", "2000", "--table-height", "2000", "--rows", "999", "--columns", "1000",
      "--cell-pattern", "rect", "--cell-file"},
     {"--table-width", "2000", "--table-height", "2000", "--rows", "1000", "--columns", "1000",
      "--cell-pattern", "rect", "--cell-file"}},
    {"PageAfterAnimation",
     {"--animation", "moving-stripes", "--width", "1000", "--height", "1000", "--rows", "999",
      "--columns", "1000"},
     {"--animation", "moving-stripes", "--width", "1000", "--height", "1000", "--rows", "1000",
      "--columns", "1000"}},
};

INSTANTIATE_TEST_SUITE_P(Moments, SignalledSaveTest,
                         testing::Combine(testing::ValuesIn(kSignalledCases),
                                          testing::Values(50ms, 600ms)),
                         [](const testing::TestParamInfo<SignalledSaveTest::ParamType>& param) {
                             return std::string(std::get<0>(param.param).name) + "After" +
                                    std::to_string(std::get<1>(param.param).count()) + "ms";
                         });

// Another save holding the name: the run waits a little, then gives up with the reason.
TEST(ConcurrentSaveTest, ASecondSaveToTheSameNameWaitsThenFails) {
    const test::TestDir dir;
    const fs::path stem = dir.path() / "table";
    ASSERT_EQ(test::runCli(withName(stem, kFullSet)).status, 0);
    const FolderState previous = stateOf(dir.path());
    {
        const auto held = FileSetLock::acquire(stem.string() + ".htm", 0ms);
        ASSERT_TRUE(held.isOk());
        const auto start = std::chrono::steady_clock::now();
        const test::ProcessResult run = test::runCli(withName(stem, {"--rows", "7"}));
        EXPECT_GE(std::chrono::steady_clock::now() - start, kFileSetLockPatience);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Another save to " + stem.string() + ".htm is under way"),
                  std::string::npos)
            << run.err;
        FolderState locked = stateOf(dir.path());
        EXPECT_EQ(locked.names.front(), ".plaxon.lock");
        locked.names.erase(locked.names.begin());
        locked.bytes.erase(locked.bytes.begin());
        EXPECT_EQ(locked, previous);
    }
    EXPECT_EQ(stateOf(dir.path()), previous);
}

// Two runs at once: the second waits for the first, and the set is the second's whole.
TEST(ConcurrentSaveTest, TwoRunsAtOnceDoNotMixTheirFiles) {
    const std::vector<std::string> first = {
        "--animation", "moving-stripes", "--width", "300",       "--height",
        "300",         "--rows",         "300",     "--columns", "1000"};
    const std::vector<std::string> second = plus(kFullSet, {"--rows", "3"});
    const test::TestDir firstAlone;
    const test::TestDir secondAlone;
    ASSERT_EQ(test::runCli(withName(firstAlone / "table", first)).status, 0);
    ASSERT_EQ(test::runCli(withName(secondAlone / "table", second)).status, 0);

    const test::TestDir dir;
    const pid_t running = test::startCli(withName(dir / "table", first));
    while (!fs::exists(dir / ".plaxon.lock")) {
        std::this_thread::sleep_for(1ms);
    }
    const test::ProcessResult waited = test::runCli(withName(dir / "table", second));
    int status = 0;
    ::waitpid(running, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(waited.status, 0) << waited.err;
    EXPECT_EQ(stateOf(dir.path()), stateOf(secondAlone.path()));
}

// A page or animation that is a link keeps the link; the file it names is replaced, keeping
// its mode.
TEST(LinkedSetTest, LinksStayAndTheirFilesAreReplaced) {
    const test::TestDir dir;
    fs::create_directory(dir / "real");
    ASSERT_EQ(test::runCli(withName(dir / "real" / "site", kFullSet)).status, 0);
    ::chmod(dir.file("real/site.htm").c_str(), 0640);
    fs::create_symlink("real/site.htm", dir / "table.htm");
    fs::create_symlink(dir / "real" / "site.gif", dir / "table.gif");
    const test::ProcessResult run = test::runCli(withName(dir / "table", {"--rows", "9"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir / "table.htm"));
    EXPECT_TRUE(fs::is_symlink(dir / "table.gif"));
    EXPECT_NE(test::readFile(dir / "real" / "site.htm").find("background=\"table.gif\""),
              std::string::npos);
    struct stat page {};
    ASSERT_EQ(::stat(dir.file("real/site.htm").c_str(), &page), 0);
    EXPECT_EQ(page.st_mode & 07777, 0640u);
    EXPECT_EQ(test::folderEntries(dir.path()),
              (std::vector<std::string>{"real", "table.gif", "table.htm", "table.plaxon"}));
}

// Titles whose longest file name (TITLE-cell.gif) fits the 255 bytes a name may have are
// written; a longer one is refused before anything is written.
class LongNameTest : public testing::TestWithParam<std::size_t> {};

TEST_P(LongNameTest, NamesThatFitAreWritten) {
    const test::TestDir dir;
    const fs::path stem = dir.path() / std::string(GetParam(), 'n');
    const test::ProcessResult run = test::runCli(withName(stem, kFullSet));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::folderEntries(dir.path()).size(), 4u);  // with the design
    EXPECT_EQ(test::folderEntries(dir.path()).front().size(), GetParam() + 9);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNameTest, testing::Values(241u, 246u));

TEST(LongNameTest, ANameThatCannotFitIsRefusedBeforeWriting) {
    const test::TestDir dir;
    const fs::path stem = dir.path() / std::string(247, 'n');
    const test::ProcessResult run = test::runCli(withName(stem, kFullSet));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("-cell.gif: File name too long"), std::string::npos) << run.err;
    EXPECT_TRUE(test::folderEntries(dir.path()).empty());
}

// --force lets a save estimated beyond 1 GiB go ahead: with the disk full it fails only where
// the animation is written.
TEST(LargeSaveTest, ForceGoesPastTheEstimate) {
    const test::TestDir dir;
    const fs::path stem = dir.path() / "big";
    const test::ProcessResult run =
        test::runCli(withName(stem, {"--force", "--animation", "moving-stripes", "--width", "7000",
                                     "--height", "7000", "--speed", "1"}),
                     [] { test::limitFileSize(); });
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.find("--force"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(stem.string() + ".gif"), std::string::npos) << run.err;
}

// Memory running out (an address-space limit) mid-save: a clear error and nothing left behind.
// The save is large by design, hence --force.
// The sanitizers reserve more address space than such a limit allows, so they skip it.
TEST(OutOfMemoryTest, AClearErrorAndNoTemporaryFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    const test::TestDir dir;
    const fs::path stem = dir.path() / "table";
    ASSERT_EQ(test::runCli(withName(stem, kFullSet)).status, 0);
    const FolderState previous = stateOf(dir.path());
    const test::ProcessResult run =
        test::runCli(withName(stem, {"--animation", "moving-stripes", "--width", "8000", "--height",
                                     "8000", "--force"}),
                     [] {
                         rlimit limit{};
                         ::getrlimit(RLIMIT_AS, &limit);
                         limit.rlim_cur = 600'000 * 1024;
                         ::setrlimit(RLIMIT_AS, &limit);
                     });
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("plaxon-cli: Not enough memory", 0), 0u) << run.err;
    EXPECT_EQ(stateOf(dir.path()), previous);
}

// Memory running out while the Dynamic Picture's picture is decoded is no fault of the
// request: it fails like any other save out of memory, with exit status 1.
TEST(OutOfMemoryTest, DecodingThePictureExitsWithOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    const test::TestDir dir;
    // A header for 8000 x 8000 pixels, within the pictures' limits, and an animation of them
    // short enough for the save's (39 frames); the decode asks for all of the pixels before it
    // reads one.
    const fs::path picture = dir.path() / "large.ppm";
    std::ofstream(picture) << "P6\n8000 8000\n255\n";
    const test::ProcessResult run = test::runCli(
        withName(dir.path() / "table", {"--animation", "dynamic-picture", "--picture",
                                        picture.string(), "--angle", "0", "--speed", "2000"}),
        [] {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = 200'000 * 1024;
            ::setrlimit(RLIMIT_AS, &limit);
        });
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"large.ppm"});
}

}  // namespace
}  // namespace plaxon
