#include "core/files/WorkingFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace plaxon {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolderPrefix = "plaxon-";
constexpr std::size_t kUniqueLength = 6;  // the letters and digits mkdtemp puts for "XXXXXX"
constexpr const char* kOwnerFile = "owner.pid";

bool isWorkingFolderName(std::string_view name) {
    if (name.size() != kFolderPrefix.size() + kUniqueLength ||
        name.substr(0, kFolderPrefix.size()) != kFolderPrefix)
        return false;
    for (const char c : name.substr(kFolderPrefix.size())) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            return false;
    }
    return true;
}

// The process id `folder` records, or 0 when it records none: the owner file must be a regular
// file (a link there is not followed) holding a decimal number.
pid_t recordedOwner(const fs::path& folder) {
    const int fd =
        ::open((folder / kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat status {};
    char text[16] = {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const ssize_t got = regular ? ::read(fd, text, sizeof text - 1) : -1;
    ::close(fd);
    long long pid = 0;
    for (ssize_t i = 0; i < got && text[i] != '\n'; ++i) {
        if (text[i] < '0' || text[i] > '9' || pid > 99'999'999)
            return 0;
        pid = pid * 10 + (text[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

// Removes the working folders in `parent` that this user's programs left when they were killed:
// named as this class names them, real folders (not links), owned by this user, recording a
// process that no longer runs. A folder recording nothing is not known to be ours and stays.
void removeStaleFolders(const std::string& parent) {
    std::error_code error;
    for (fs::directory_iterator entry(parent, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& folder = entry->path();
        if (!isWorkingFolderName(folder.filename().string()))
            continue;
        struct stat status {};
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        const pid_t owner = recordedOwner(folder);
        if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;  // what cannot be removed is tried again at the next start
            fs::remove_all(folder, ignored);
        }
    }
}

// Records this process as the folder's owner. Without the record the folder is simply never
// taken for stale.
void recordOwner(const std::string& folder) {
    const int fd = ::open((folder + kOwnerFile).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, pid.data(), pid.size());
    ::close(fd);
}

}  // namespace

Result<std::unique_ptr<WorkingFolder>> WorkingFolder::create(const std::string& parent) {
    std::error_code error;
    fs::create_directories(parent, error);
    removeStaleFolders(parent);
    std::string pattern = (fs::path(parent) / (std::string(kFolderPrefix) + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        return Error{"Cannot create a working folder in " + parent};
    }
    const std::string path = std::string(buffer.data()) + "/";
    recordOwner(path);
    return std::unique_ptr<WorkingFolder>(new WorkingFolder(path));
}

WorkingFolder::~WorkingFolder() {
    std::error_code error;  // a folder that cannot be removed is left behind silently
    fs::remove_all(path_, error);
}

Result<std::string> WorkingFolder::newDocumentFolder() {
    ++documents_;
    const std::string folder = path_ + std::to_string(documents_) + "/";
    std::error_code error;
    if (!fs::create_directory(folder, error)) {
        return Error{"Cannot create the working folder " + folder};
    }
    return folder;
}

}  // namespace plaxon
