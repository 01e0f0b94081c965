/*
 * Makes file operations fail on purpose and runs code or the command line program under those
 * conditions. Whatever could harm the test process, such as a file size limit, is applied in a
 * forked child, which hands its text back through a pipe. The parent closes its writing end, reads
 * to the end and only then waits for the child. That order matters: an open writing end would keep
 * the read from ending, and a child with much to say would block on a full pipe if it were waited
 * for first.
 */
#include "tests/core/robustness/FaultSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace plaxon::test {

namespace {

// Returns once every writing end of the pipe is closed. A failed read ends the loop just as the
// end of the data does.
std::string readAllFrom(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string shellQuoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.string()) {
        // A single quote cannot be escaped inside single quotes, so the string is closed, an
        // escaped quote added and the string reopened: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Becomes plaxon-cli with `args`, its standard output thrown away unless `keepOutput`.
[[noreturn]] void execCli(const std::vector<std::string>& args, bool keepOutput = false) {
    if (!keepOutput) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
    }
    std::vector<char*> argv;
    std::string program = PLAXON_CLI_PATH;
    argv.push_back(program.data());
    // execv wants writable char pointers, so the arguments are copied. The pointers refer into
    // these strings, which must not be changed or moved before the call.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

// Ignoring SIGXFSZ turns a write beyond the limit into an ordinary error instead of killing the
// process. Only the soft limit is lowered, so liftFileSizeLimit can raise it again.
void limitFileSize(rlim_t size) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = size;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

std::string runUnderFileSizeLimit(const std::function<std::string()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        limitFileSize(kTinyFileSizeLimit);
        const std::string report = work();
        // A pipe is no file: the limit does not stop the report.
        const ssize_t written = ::write(channel[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    const std::string report = readAllFrom(channel[0]);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Also true when a signal ended the child, so a crash inside `work` comes back as text rather
    // than passing for a report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child failed: " + report;
    }
    return report;
}

ImmutableFolder::ImmutableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    const std::string command = "chattr +i " + shellQuoted(folder_) + " 2>/dev/null";
    // Setting the flag needs privileges and a file system that knows it, so a failure is only
    // recorded.
    active_ = std::system(command.c_str()) == 0;
}

// Must run before the folder is removed, since an immutable folder cannot be deleted or emptied.
ImmutableFolder::~ImmutableFolder() {
    if (active_) {
        const std::string command = "chattr -i " + shellQuoted(folder_) + " 2>/dev/null";
        (void)std::system(command.c_str());
    }
}

// Sorted because the iterator gives no fixed order, so two listings can be compared directly.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// `inChild` may be empty here, whereas runCliWithOutput calls its function unchecked.
ProcessResult runCli(const std::vector<std::string>& args, const std::function<void()>& inChild) {
    return runCliWithOutput(args, [&inChild] {
        if (inChild) {
            inChild();
        }
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
    });
}

ProcessResult runCliWithOutput(const std::vector<std::string>& args,
                               const std::function<void()>& inChild) {
    int errPipe[2];
    ProcessResult result;
    if (::pipe(errPipe) != 0) {
        return result;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        inChild();  // limits are kept across exec, and so is an ignored SIGXFSZ
        execCli(args, true);
    }
    ::close(errPipe[1]);
    result.err = readAllFrom(errPipe[0]);
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exited = WIFEXITED(status);
    // Holds the exit code or, when `exited` is false, the signal number. 127 means the program
    // could not be started.
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

// Returns without waiting, so the caller has to collect the child. The result is -1 if the fork
// failed.
pid_t startCli(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        execCli(args);
    }
    return child;
}

}  // namespace plaxon::test
