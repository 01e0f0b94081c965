#include "core/files/PendingFiles.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <utility>

#include "core/files/TargetPath.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;

// Holds off the signals that ask a program to stop, for this thread, for its lifetime.
class StopSignalsHeld {
public:
    StopSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        sigaddset(&held, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A file moved aside under a temporary name, to be deleted or put back.
struct MovedAside {
    std::string path;
    std::string aside;
};

// Moves the regular file `path` aside beside it; nothing when it is gone or not regular.
Result<std::optional<MovedAside>> moveAside(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::optional<MovedAside>();
    const fs::path folder = fs::path(path).parent_path();
    std::string pattern = (folder.empty() ? std::string() : folder.string() + "/") +
                          temporaryNamePrefix(path) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0 || ::close(fd) != 0 || std::rename(path.c_str(), pattern.c_str()) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::unlink(pattern.c_str());
        return Error{"Cannot remove " + path + ": " + std::strerror(error)};
    }
    return std::optional<MovedAside>(MovedAside{path, pattern});
}

}  // namespace

void PendingFiles::removeOnCommit(std::string path) {
    removals_.push_back(std::move(path));
}

std::vector<std::string> PendingFiles::targets() const {
    std::vector<std::string> paths;
    for (const AtomicFile& file : files_)
        paths.push_back(file.targetPath());
    return paths;
}

void PendingFiles::add(AtomicFile file) {
    files_.push_back(std::move(file));
}

Status PendingFiles::commitAll(Durability durability, const StopCheck& stopped) {
    // Whatever happens, the temporaries (or the previous files kept for a revert) go.
    std::vector<AtomicFile> files = std::move(files_);
    files_.clear();
    const std::vector<std::string> removals = std::move(removals_);
    removals_.clear();
    std::vector<TargetFile> targets;
    for (const AtomicFile& file : files)
        targets.push_back({file.targetPath(), file.finalPath()});
    if (Status distinct = checkDistinctTargets(targets); !distinct)
        return distinct;
    for (AtomicFile& file : files) {
        if (Status finished = file.finish(durability); !finished)
            return finished;
    }
    const StopSignalsHeld held;
    if (stopRequested(stopped))
        return stoppedError();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (Status placed = files[i].place(); !placed) {
            for (std::size_t j = 0; j < i; ++j)
                files[j].revert();
            return placed;
        }
    }
    std::vector<MovedAside> moved;
    for (const std::string& path : removals) {
        Result<std::optional<MovedAside>> aside = moveAside(path);
        if (!aside) {
            for (const MovedAside& back : moved)
                std::rename(back.aside.c_str(), back.path.c_str());
            for (AtomicFile& file : files)
                file.revert();
            return aside.status();
        }
        if (aside.value())
            moved.push_back(*aside.value());
    }
    for (const MovedAside& gone : moved)
        ::unlink(gone.aside.c_str());
    return Status::ok();
}

}  // namespace plaxon
