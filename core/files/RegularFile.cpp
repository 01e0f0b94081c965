#include "core/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plaxon {

std::string notRegularReason(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is not a regular file (a FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is not a regular file (a device)";
    if (S_ISSOCK(mode))
        return "it is not a regular file (a socket)";
    return "it is not a regular file";
}

std::string unreachableReason(int error) {
    // The system's "Too many levels of symbolic links" reads as a fault of the program.
    if (error == ELOOP)
        return "it is a loop of symbolic links, which leads to no file";
    return std::strerror(error);
}

Result<RegularFile> openRegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Error{"Cannot open " + path + ": " + unreachableReason(errno)};
    if (std::string refused = notRegularReason(info.st_mode); !refused.empty())
        return Error{"Cannot read " + path + ": " + refused};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Error{"Cannot open " + path + ": " + std::strerror(errno)};
    std::string refused;
    if (::fstat(fd, &info) != 0)
        refused = std::strerror(errno);
    else
        refused = notRegularReason(info.st_mode);
    std::FILE* stream = refused.empty() ? ::fdopen(fd, "rb") : nullptr;
    if (stream == nullptr) {
        if (refused.empty())
            refused = std::strerror(errno);
        ::close(fd);
        return Error{"Cannot read " + path + ": " + refused};
    }
    return RegularFile{UniqueStream(stream), static_cast<std::uint64_t>(info.st_size)};
}

}  // namespace plaxon
