/*
 * Builds a file's new contents out of sight of its readers: create() opens a uniquely named
 * sibling, writers fill it through duplicates of its descriptor, and commit() puts it in place. A
 * non-empty temporary_ means the destructor still has a file to remove; an fd_ of -1 means no
 * descriptor is left to close. Moving and committing update both, so commit() belongs last, once.
 */
#include "anim/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace plaxon {

namespace {

std::string reason() {
    return std::strerror(errno);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target, std::string temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(std::exchange(other.fd_, -1)) {
    // A moved-from string may keep its text, and this destructor would then remove the new owner's
    // file.
    other.temporary_.clear();
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
    }
}

Result<ReplacingFile> ReplacingFile::create(const std::string& target) {
    if (target.empty()) {
        return Error{"No file name to write to"};
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = target + ".tmp" + std::to_string(random() % 1000000000U);
        // 0666 lets the umask decide, as for any new file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            // O_EXCL refuses a name already taken, so only that error earns another random number.
            if (errno == EEXIST) {
                continue;
            }
            return Error{"Cannot write " + target + ": " + reason()};
        }
        struct stat old {};
        // Unlike open, fchmod ignores the umask. The mask drops the file type bits: 0100644
        // becomes 0644.
        if (::stat(target.c_str(), &old) == 0) {
            ::fchmod(fd, old.st_mode & 07777);
        }
        return ReplacingFile(target, temporary, fd);
    }
    return Error{"Cannot write " + target + ": no free temporary name"};
}

Result<int> ReplacingFile::duplicateDescriptor() const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return Error{"Cannot write " + target_ + ": " + reason()};
    }
    return fd;
}

Status ReplacingFile::commit() {
    const bool synced = ::fsync(fd_) == 0;
    // Closed even after a failed sync, with fd_ cleared first so the destructor cannot close the
    // number again.
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (!synced || !closed) {
        return Error{"Cannot write " + target_ + ": " + reason()};
    }
    // On failure temporary_ stays set, so the destructor removes the file.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Error{"Cannot write " + target_ + ": " + reason()};
    }
    temporary_.clear();
    return {};
}

}  // namespace plaxon
