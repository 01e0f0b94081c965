// What plaxon-cli reads and where its answers go, as a process: a design that is a FIFO is
// refused without waiting on it, an answer or report that cannot be written is exit status 1
// (saying whether the files were written), and missing standard descriptors are no trap.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/robustness/FaultSupport.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// A run that hangs (the fault these tests guard against) is ended by SIGALRM instead; alarms
// are kept across exec.
constexpr unsigned kHangLimitSeconds = 60;

const std::vector<std::string> kSmallSet = {"--animation", "moving-stripes", "--width",
                                            "20",          "--height",       "20"};

std::vector<std::string> withName(const fs::path& stem, std::vector<std::string> args) {
    args.insert(args.begin(), stem.string());
    return args;
}

TEST(DesignInputTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const test::TestDir dir;
    const std::string fifo = dir.file("pipe.plaxon");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const test::ProcessResult run = test::runCli(withName(dir / "table", {"--design", fifo}),
                                                 [] { ::alarm(kHangLimitSeconds); });
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("pipe.plaxon: it is not a regular file (a FIFO)"), std::string::npos)
        << run.err;
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"pipe.plaxon"});
}

// An answer that asks nothing of the files, written into a full disk (a file-size limit of
// nothing).
struct AnswerCase {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwrittenAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(UnwrittenAnswerTest, ExitsWithOne) {
    const test::TestDir dir;
    const std::string output = dir.file("out");
    const test::ProcessResult run = test::runCliWithOutput(GetParam().args, [&output] {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        test::limitFileSize(0);
    });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Cannot write the output: File too large"), std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(Answers, UnwrittenAnswerTest,
                         testing::Values(AnswerCase{"Help", {"--help"}},
                                         AnswerCase{"Version", {"--version"}},
                                         AnswerCase{"Completion", {"--completion", "bash"}}),
                         [](const testing::TestParamInfo<AnswerCase>& param) {
                             return std::string(param.param.name);
                         });

// The reader of --json went away after the files were put in place: exit status 1, saying
// so, and the files are there.
TEST(JsonReportTest, AReaderGoneAfterTheCommitIsExitOneWithTheFilesWritten) {
    const test::TestDir dir;
    std::vector<std::string> args = withName(dir / "table", kSmallSet);
    args.push_back("--json");
    const test::ProcessResult run = test::runCliWithOutput(args, [] {
        int pipeEnds[2];
        if (::pipe(pipeEnds) == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
    });
    ASSERT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Cannot write the JSON report: Broken pipe; the files were written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(test::folderEntries(dir.path()),
              (std::vector<std::string>{"table.gif", "table.htm", "table.plaxon"}));
}

// Started without standard output or error, the run still writes its set and nothing else:
// no file it opens takes their place.
TEST(StandardStreamsTest, ARunWithoutThemWritesTheSetAlone) {
    const test::TestDir dir;
    std::vector<std::string> args = withName(dir / "table", kSmallSet);
    args.push_back("--json");
    const test::ProcessResult run = test::runCliWithOutput(args, [] { ::close(STDOUT_FILENO); });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::folderEntries(dir.path()),
              (std::vector<std::string>{"table.gif", "table.htm", "table.plaxon"}));
    EXPECT_NE(test::readFile(dir / "table.htm").find("table.gif"), std::string::npos);
}

// A save that fails after its frames were dumped (its page passes the file-size limit the frames
// fit) leaves no frame, and the next dump into that folder works.
TEST(FrameDumpTest, AFailedSaveLeavesNoFrameAndTheNextDumpWorks) {
    const test::TestDir dir;
    fs::create_directory(dir / "frames");
    std::vector<std::string> args = withName(dir / "table", kSmallSet);
    args.insert(args.end(),
                {"--dump-frames", dir.file("frames"), "--rows", "100", "--columns", "100"});
    const test::ProcessResult failed = test::runCli(args, [] { test::limitFileSize(1300); });
    ASSERT_TRUE(failed.exited);
    EXPECT_EQ(failed.status, 1) << failed.err;
    EXPECT_TRUE(test::folderEntries(dir / "frames").empty());
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"frames"});

    const test::ProcessResult next = test::runCli(args);
    ASSERT_EQ(next.status, 0) << next.err;
    const std::vector<std::string> frames = test::folderEntries(dir / "frames");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "frame-00000.ppm");
}

}  // namespace
}  // namespace plaxon
