#include "core/files/PendingFiles.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

#include "core/files/TargetPath.h"

namespace plaxon {

namespace {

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

}  // namespace

void PendingFiles::add(AtomicFile file) {
    files_.push_back(std::move(file));
}

Status PendingFiles::commitAll(Durability durability, const StopCheck& stopped) {
    // Whatever happens, the temporaries (or the previous files kept for a revert) go.
    std::vector<AtomicFile> files = std::move(files_);
    files_.clear();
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
    return Status::ok();
}

}  // namespace plaxon
