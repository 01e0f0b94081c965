#include "core/files/TargetPath.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "core/files/RegularFile.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it reports a loop.
constexpr int kMaxLinks = 40;

Error cannotOpen(const std::string& path, int error) {
    return Error{"Cannot open " + path + ": " + std::strerror(error)};
}

// The file `path` leads to once the links of its last part are followed; 0 or the error number
// in `error`.
std::string followLinks(std::string path, int& error) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) != 0) {
            // A missing file is made; a name too long or a loop of folders never can be.
            if (errno == ENAMETOOLONG || errno == ELOOP)
                error = errno;
            return path;
        }
        if (!S_ISLNK(entry.st_mode))
            return path;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return path;
        }
        const fs::path next(std::string(target.data(), static_cast<std::size_t>(length)));
        path = next.is_absolute() ? next.string() : (fs::path(path).parent_path() / next).string();
    }
    error = ELOOP;
    return path;
}

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

}  // namespace

Result<std::string> resolvedTarget(const std::string& targetPath) {
    if (fs::path(targetPath).filename().empty())
        return cannotOpen(targetPath, EISDIR);
    int error = 0;
    std::string finalPath = followLinks(targetPath, error);
    if (error != 0)
        return cannotOpen(targetPath, error);
    struct stat existing {};
    if (::lstat(finalPath.c_str(), &existing) != 0)
        return finalPath;
    if (S_ISDIR(existing.st_mode))
        return cannotOpen(targetPath, EISDIR);
    if (std::string refused = notRegularReason(existing.st_mode); !refused.empty()) {
        const std::string shown =
            finalPath == targetPath ? targetPath : targetPath + " (" + finalPath + ")";
        return requestError("Cannot replace " + shown + ": " + refused);
    }
    return finalPath;
}

std::string targetIdentity(const std::string& resolvedPath) {
    const fs::path path(resolvedPath);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::unique_ptr<char, FreeDeleter> real(::realpath(folder.c_str(), nullptr));
    if (!real)
        return {};
    return (fs::path(real.get()) / path.filename()).string();
}

Status checkDistinctTargets(const std::vector<TargetFile>& targets) {
    std::map<std::string, const std::string*> seen;  // identity → the target that leads there
    for (const TargetFile& file : targets) {
        const std::string identity = targetIdentity(file.finalPath);
        if (identity.empty())
            continue;
        const auto [first, added] = seen.emplace(identity, &file.target);
        if (!added) {
            return requestError("Cannot save " + *first->second + " and " + file.target +
                                ": both lead to " + identity + ", and one would be lost");
        }
    }
    return Status::ok();
}

}  // namespace plaxon
