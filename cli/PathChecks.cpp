#include "cli/PathChecks.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/files/RegularFile.h"

namespace plaxon {

namespace {

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

}  // namespace

Result<PathKind> pathKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return PathKind::Missing;
        return Error{"cannot use " + quoted(path) + ": " + unreachableReason(error)};
    }
    if (S_ISREG(info.st_mode))
        return PathKind::RegularFile;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

Status checkInputFile(const std::string& option, const std::string& path) {
    const auto kind = pathKind(path);
    if (!kind)
        return Error{option + ": " + kind.message()};
    switch (kind.value()) {
        case PathKind::RegularFile:
            return Status::ok();
        case PathKind::Missing:
            return Error{option + ": no such file: " + quoted(path)};
        case PathKind::Folder:
            return Error{option + ": " + quoted(path) + " is a folder, not a file"};
        case PathKind::Other:
            break;
    }
    return Error{option + ": " + quoted(path) + " is not a regular file"};
}

Status checkFolder(const std::string& option, const std::string& path) {
    const auto kind = pathKind(path);
    if (!kind)
        return Error{option + ": " + kind.message()};
    if (kind.value() == PathKind::Folder)
        return Status::ok();
    if (kind.value() == PathKind::Missing)
        return Error{option + ": no such folder: " + quoted(path)};
    return Error{option + ": " + quoted(path) + " is not a folder"};
}

}  // namespace plaxon
