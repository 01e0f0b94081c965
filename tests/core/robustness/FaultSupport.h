#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plaxon::test {

// A file-size limit (RLIMIT_FSIZE) low enough that any new file fails to be written: with
// SIGXFSZ ignored the write fails with EFBIG, as on a full disk.
inline constexpr rlim_t kTinyFileSizeLimit = 64;

// Sets the file-size limit of this process, with SIGXFSZ ignored.
void limitFileSize(rlim_t limit = kTinyFileSizeLimit);

// Runs `work` in a forked child under the file-size limit and returns what it wrote to the
// text channel it is given, or a description of how the child failed.
std::string runUnderFileSizeLimit(const std::function<std::string()>& work);

// Lifts the limit inside such a child again (the hard limit stays unlimited).
void liftFileSizeLimit();

// Makes `folder` immutable (chattr +i) for the object's lifetime. `active()` is false where
// the filesystem or the process cannot do it; the test then skips that case.
class ImmutableFolder {
public:
    explicit ImmutableFolder(std::filesystem::path folder);
    ~ImmutableFolder();
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool active() const { return active_; }

private:
    std::filesystem::path folder_;
    bool active_ = false;
};

// The names in `folder`, sorted.
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

struct ProcessResult {
    bool exited = false;  // false: ended by a signal
    int status = -1;      // exit status, or the signal
    std::string err;
};

// Runs plaxon-cli with `args`; `inChild` (limits to set) runs in the child before the program.
ProcessResult runCli(const std::vector<std::string>& args,
                     const std::function<void()>& inChild = {});

// The same with the standard output `inChild` sets up (a file, a pipe nobody reads, none);
// it also sets any limits.
ProcessResult runCliWithOutput(const std::vector<std::string>& args,
                               const std::function<void()>& inChild);

// Starts plaxon-cli with `args` in the background, its output thrown away; its process id.
pid_t startCli(const std::vector<std::string>& args);

}  // namespace plaxon::test
