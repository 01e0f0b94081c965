#include "core/files/FileSetLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/FileSet.h"
#include "core/files/StaleTemporaries.h"

namespace plaxon {

namespace {

constexpr std::chrono::milliseconds kRetryInterval{50};

// Whether `fd` is still the file at `path`: the holder before us removes the file it locked,
// and a lock on a removed file guards nothing.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Every name the set of `pagePath` may have, in either format.
std::vector<std::string> setNames(const std::string& pagePath) {
    const std::size_t slash = pagePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : pagePath.substr(0, slash + 1);
    const std::string title = fileTitle(pagePath);
    const FileSet gif = fileSetFor(folder, title, AnimationFormat::Gif);
    const FileSet webp = fileSetFor(folder, title, AnimationFormat::WebP);
    // A picture the page moves may be a PNG.
    return {gif.page,
            gif.design,
            gif.animation,
            gif.cellPattern,
            webp.animation,
            webp.cellPattern,
            withExtension(gif.animation, ".png")};
}

// Why the lock file at `path` could not be opened. A missing folder, a path through a file and
// a link at the lock's name are the request's fault: nothing was written.
Error lockOpenFailure(const std::string& pagePath, const std::string& path, int error) {
    const std::string start = "Cannot lock " + pagePath + " for the save: ";
    struct stat named {};
    if (error == ELOOP && ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        return requestError(start + path +
                            " is a symbolic link, which a save never follows; the lock is a "
                            "file of its own: remove the link and save again");
    }
    const std::string reason = start + path + ": " + std::strerror(error);
    if (error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG)
        return requestError(reason);
    return Error{reason};
}

}  // namespace

std::string lockPathFor(const std::string& pagePath) {
    const std::size_t slash = pagePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : pagePath.substr(0, slash + 1);
    return folder + kFolderLockName;
}

Result<FileSetLock> FileSetLock::acquire(const std::string& pagePath,
                                         std::chrono::milliseconds patience,
                                         const StopCheck& stopped) {
    const std::string path = lockPathFor(pagePath);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // No link is followed: a lock file planted as a link must not create another file.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return lockOpenFailure(pagePath, path, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, path)) {
                removeStaleTemporaries(setNames(pagePath));
                return FileSetLock(path, fd);
            }
        } else if (errno != EWOULDBLOCK) {
            const int error = errno;
            ::close(fd);
            return Error{"Cannot lock " + pagePath + " for the save: " + path + ": " +
                         std::strerror(error)};
        }
        ::close(fd);
        if (stopRequested(stopped))
            return stoppedError();
        if (std::chrono::steady_clock::now() >= deadline) {
            return Error{"Another save to " + pagePath + " is under way (" + path +
                         " is locked); try again once it has finished"};
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}

FileSetLock::FileSetLock(FileSetLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

// Removed while still locked, so that a save waiting on this file finds it gone and makes a
// new one instead of locking a file nobody else sees.
FileSetLock::~FileSetLock() {
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace plaxon
