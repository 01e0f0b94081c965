#pragma once

#include <chrono>
#include <string>

#include "core/base/Status.h"
#include "core/base/StopCheck.h"

namespace plaxon {

// How long a save waits for another one to the same file set before it gives up.
inline constexpr std::chrono::milliseconds kFileSetLockPatience{5000};

// One lock file for every set in a folder, as the names of two sets may overlap ("a-cell.gif"
// is set a's cell pattern file and set a-cell's animation).
inline constexpr const char* kFolderLockName = ".plaxon.lock";

// The lock file that holds the file set whose page is `pagePath`: the page's folder's.
std::string lockPathFor(const std::string& pagePath);

// Holds a file set for the whole of one save, so that two saves to the same folder (two runs of
// the command line, or it and the desktop program) never mix their files: an exclusive flock()
// on the folder's lock file, which is removed again when the save ends. Once held, the temporaries
// that saves ended by force left for the set's names are removed: none can be a live save's.
class FileSetLock {
public:
    // Waits up to `patience` (asking `stopped` meanwhile) for the set of `pagePath`. The error
    // says whether another save holds it or why the lock file cannot be made.
    static Result<FileSetLock> acquire(const std::string& pagePath,
                                       std::chrono::milliseconds patience = kFileSetLockPatience,
                                       const StopCheck& stopped = {});

    FileSetLock(FileSetLock&& other) noexcept;
    FileSetLock& operator=(FileSetLock&& other) = delete;
    FileSetLock(const FileSetLock&) = delete;
    FileSetLock& operator=(const FileSetLock&) = delete;
    ~FileSetLock();

private:
    FileSetLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
};

}  // namespace plaxon
