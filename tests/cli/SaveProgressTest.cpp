#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/TerminalProgress.h"
#include "tests/support/CliTestSupport.h"

namespace plaxon::test {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct FakeClock {
    TerminalProgress::Clock::time_point now{};
    TerminalProgress::Now function() {
        return [this] { return now; };
    }
};

TEST(TerminalProgress, ShowsNothingForASaveOfAMoment) {
    std::ostringstream terminal;
    FakeClock clock;
    {
        TerminalProgress progress(terminal, clock.function());
        clock.now += 400ms;
        progress.update(5, 10);
        progress.update(10, 10);
    }
    EXPECT_EQ(terminal.str(), "");
}

TEST(TerminalProgress, RedrawsOneLineInPlaceAndEndsIt) {
    std::ostringstream terminal;
    FakeClock clock;
    TerminalProgress progress(terminal, clock.function());
    clock.now += 600ms;
    progress.update(30, 100);
    EXPECT_EQ(terminal.str(), "\rSaving: 30/100 frames (30%), about 2 s left");
    // Not redrawn more often than the eye can follow...
    clock.now += 50ms;
    progress.update(31, 100);
    EXPECT_EQ(terminal.str(), "\rSaving: 30/100 frames (30%), about 2 s left");
    // ...but the end always is, and spaces wipe out what the longer line left.
    clock.now += 50ms;
    progress.update(100, 100);
    progress.finish();
    EXPECT_EQ(terminal.str(),
              "\rSaving: 30/100 frames (30%), about 2 s left"
              "\rSaving: 100/100 frames (100%)              \n");
    progress.finish();
    EXPECT_EQ(terminal.str().back(), '\n');
    EXPECT_EQ(terminal.str().find("\n"), terminal.str().size() - 1);
}

struct LineCase {
    int done;
    int total;
    std::chrono::milliseconds elapsed;
    const char* line;
};

class ProgressLine : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLine, TellsFramesPercentAndTimeLeft) {
    const LineCase& c = GetParam();
    EXPECT_EQ(progressLine(c.done, c.total, c.elapsed), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLine,
    testing::Values(LineCase{0, 10, 700ms, "Saving: 0/10 frames (0%)"},
                    LineCase{5, 10, 1000ms, "Saving: 5/10 frames (50%), about 1 s left"},
                    LineCase{1, 3, 1001ms, "Saving: 1/3 frames (33%), about 3 s left"},
                    LineCase{1, 1000, 10s, "Saving: 1/1000 frames (0%), about 166 min 30 s left"},
                    LineCase{10, 10, 5s, "Saving: 10/10 frames (100%)"},
                    LineCase{0, 0, 1s, "Saving: 0/1 frames (0%)"}));

// A save of blinking clouds long enough to show its progress: well over the half second after
// which progress shows, even on a fast machine.
std::vector<std::string> slowSave(const std::string& name) {
    return {"--json",   "--animation", "blinking-clouds", "--length", "400", "--width", "300",
            "--height", "300",         "--seed",          "1",        name};
}

struct TerminalRun {
    int exitStatus = -1;
    std::string terminal;  // standard error, a terminal
    std::string out;       // standard output, a file
};

// Runs plaxon-cli with its standard error on a pseudo-terminal and its output into a file.
TerminalRun runOnTerminal(std::vector<std::string> args, const TestDir& capture) {
    args.insert(args.begin(), PLAXON_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = capture.file("out");
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0)
        return run;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
        run.terminal.append(buffer, static_cast<std::size_t>(n));
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(outPath);
    return run;
}

TEST(SaveProgress, ShowsOnATerminalAndNeverInTheJson) {
    const TestDir folder;
    const TerminalRun run = runOnTerminal(slowSave(folder.file("slow")), folder);
    ASSERT_EQ(run.exitStatus, 0) << run.terminal;
    EXPECT_EQ(run.terminal.rfind("\rSaving: ", 0), 0u) << run.terminal;
    EXPECT_NE(run.terminal.find(" left"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("(100%)"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.out.find("Saving"), std::string::npos);
    EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out;
}

TEST(SaveProgress, QuietShowsNothing) {
    const TestDir folder;
    std::vector<std::string> args = slowSave(folder.file("slow"));
    args.insert(args.begin(), "--quiet");
    const TerminalRun run = runOnTerminal(args, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.terminal;
    EXPECT_EQ(run.terminal, "");
}

TEST(SaveProgress, NothingGoesIntoAPipeOrFile) {
    const TestDir folder;
    const CliRun run = runCli(slowSave(folder.file("slow")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out;
}

}  // namespace
}  // namespace plaxon::test
