#include "core/image/load/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plaxon {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// Why a file of this type cannot be a picture, or empty when it can.
std::string refusedType(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is not a regular file (a FIFO)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is not a regular file (a device)";
    }
    if (S_ISSOCK(mode)) {
        return "it is not a regular file (a socket)";
    }
    return "it is not a regular file";
}

}  // namespace

Result<PictureFile> PictureFile::open(const std::string& path) {
    // The type is checked before opening, so a device is never opened, and again on the open
    // file; O_NONBLOCK keeps a FIFO put in its place meanwhile from blocking the open.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Error{"Cannot open " + path + ": " + systemReason(errno)};
    }
    if (std::string refused = refusedType(info.st_mode); !refused.empty()) {
        return Error{"Cannot read " + path + ": " + refused};
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return Error{"Cannot open " + path + ": " + systemReason(errno)};
    }
    std::string refused;
    if (::fstat(fd, &info) != 0) {
        refused = systemReason(errno);
    } else {
        refused = refusedType(info.st_mode);
    }
    std::FILE* file = refused.empty() ? ::fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        if (refused.empty()) {
            refused = systemReason(errno);
        }
        ::close(fd);
        return Error{"Cannot read " + path + ": " + refused};
    }
    return PictureFile(file, static_cast<std::uint64_t>(info.st_size));
}

std::size_t PictureFile::read(void* data, std::size_t count) {
    return std::fread(data, 1, count, file_.get());
}

Status PictureFile::readExact(void* data, std::size_t count) {
    if (read(data, count) != count) {
        return Error{shortReadReason()};
    }
    return Status::ok();
}

std::string PictureFile::shortReadReason() const {
    if (std::ferror(file_.get())) {
        return errno != 0 ? systemReason(errno) : "a read error";
    }
    return endsEarlyReason();
}

std::string endsEarlyReason() {
    return "the file ends before the picture does (truncated)";
}

}  // namespace plaxon
