/*
 * Runs the command-line program as a child process with empty input and its output sent to files,
 * then reads those files into a CliRun. Files, unlike pipes, cannot fill up and stall the child
 * while the parent waits for it.
 */
#include "tests/support/CliTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace plaxon::test {

namespace fs = std::filesystem;

CliRun runCli(const std::vector<std::string>& args) {
    return runCliWritingTo(args, {});
}

CliRun runCliWritingTo(const std::vector<std::string>& args, const std::string& outputPath) {
    const TestDir capture;
    const std::string outPath = outputPath.empty() ? (capture / "out").string() : outputPath;
    const std::string errPath = (capture / "err").string();

    std::vector<std::string> argvStrings{PLAXON_CLI_PATH};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvStrings)
        argv.push_back(arg.data());
    // posix_spawn finds the end by this null. The pointers lead into argvStrings, which must stay
    // unchanged until the spawn.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    CliRun run;
    // When the spawn fails, exitStatus keeps its -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // As in a shell, a child killed by signal 6 gives 134.
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Reading /dev/full back would never end.
    if (outputPath.empty())
        run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

}  // namespace plaxon::test
