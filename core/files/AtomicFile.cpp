#include "core/files/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "core/files/RegularFile.h"
#include "core/files/TargetPath.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;

// The process umask, read without changing it (umask() would, racing other threads).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    return 022;
}

Error cannotOpen(const std::string& path, int error) {
    return Error{"Cannot open " + path + ": " + std::strerror(error)};
}

Error cannotWrite(const std::string& path, int error) {
    return Error{"Cannot write " + path + ": " + std::strerror(error)};
}

// ".NAME.XXXXXX" beside `finalPath`.
std::string temporaryPattern(const fs::path& finalPath) {
    const fs::path folder = finalPath.parent_path();
    const std::string prefix = folder.empty() ? std::string() : folder.string() + "/";
    return prefix + temporaryNamePrefix(finalPath.string()) + "XXXXXX";
}

// The new file takes the previous one's owner and group where the process may give them (as
// root, or a group of its own), and never a set-user-ID or set-group-ID bit: those belong to
// the file that was checked, not to whatever replaces it.
int takeOwnershipAndMode(int fd, const std::string& finalPath) {
    struct stat existing {};
    if (::stat(finalPath.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return ::fchmod(fd, 0666 & ~currentUmask());
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    return ::fchmod(fd, existing.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID});
}

}  // namespace

std::string temporaryNamePrefix(const std::string& finalPath) {
    // NAME is cut short where the whole would pass the folder's limit on names: a target whose
    // own name fits must not fail for its temporary's.
    const fs::path path(finalPath);
    const fs::path folder = path.parent_path();
    const long named = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t limit = named > 0 ? static_cast<std::size_t>(named) : NAME_MAX;
    constexpr std::size_t kAdded = std::char_traits<char>::length("..XXXXXX");
    std::string name = path.filename().string();
    if (name.size() + kAdded > limit)
        name.resize(limit > kAdded ? limit - kAdded : 1);
    return "." + name + ".";
}

Status checkReplaceable(const std::string& targetPath) {
    return resolvedTarget(targetPath).status();
}

Result<AtomicFile> AtomicFile::create(const std::string& targetPath) {
    Result<std::string> resolved = resolvedTarget(targetPath);
    if (!resolved)
        return resolved.error();
    std::string finalPath = std::move(resolved).value();
    int error = 0;
    const std::string pattern = temporaryPattern(finalPath);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(targetPath, errno);
    std::string tempPath(name.data());
    std::FILE* stream = nullptr;
    if (takeOwnershipAndMode(fd, finalPath) != 0 || (stream = ::fdopen(fd, "wb")) == nullptr) {
        error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        return cannotOpen(targetPath, error);
    }
    return AtomicFile(targetPath, std::move(finalPath), std::move(tempPath), stream);
}

AtomicFile::AtomicFile(std::string targetPath, std::string finalPath, std::string tempPath,
                       std::FILE* stream)
    : targetPath_(std::move(targetPath)),
      finalPath_(std::move(finalPath)),
      tempPath_(std::move(tempPath)),
      stream_(stream),
      stage_(Stage::Open) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : targetPath_(std::move(other.targetPath_)),
      finalPath_(std::move(other.finalPath_)),
      tempPath_(std::move(other.tempPath_)),
      stream_(std::exchange(other.stream_, nullptr)),
      stage_(std::exchange(other.stage_, Stage::Done)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        targetPath_ = std::move(other.targetPath_);
        finalPath_ = std::move(other.finalPath_);
        tempPath_ = std::move(other.tempPath_);
        stream_ = std::exchange(other.stream_, nullptr);
        stage_ = std::exchange(other.stage_, Stage::Done);
    }
    return *this;
}

AtomicFile::~AtomicFile() {
    discard();
}

// Whatever the temporary name holds goes: the unfinished new file, or the previous file kept
// after place().
void AtomicFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (stage_ != Stage::Renamed && stage_ != Stage::Done)
        ::unlink(tempPath_.c_str());
    stage_ = Stage::Done;
}

Result<int> AtomicFile::duplicateDescriptor() const {
    const int fd = stream_ == nullptr ? -1 : ::fcntl(::fileno(stream_), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return cannotWrite(targetPath_, errno ? errno : EBADF);
    return fd;
}

Status AtomicFile::finish(Durability durability) {
    if (stage_ != Stage::Open)
        return cannotWrite(targetPath_, EBADF);
    int error = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0)
        error = errno ? errno : EIO;
    if (error == 0 && durability == Durability::Synced && ::fsync(::fileno(stream_)) != 0)
        error = errno;
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (error == 0 && closed != 0)
        error = errno;
    if (error != 0) {
        discard();
        return cannotWrite(targetPath_, error);
    }
    stage_ = Stage::Finished;
    return Status::ok();
}

// A regular target is exchanged with the new file rather than renamed over: the previous file
// stays at hand for revert(), and ext4 does not write out a file renamed over another before the
// rename returns (its guard against empty files after a crash), which takes milliseconds on a
// busy disk. Readers see the old file or the new one whole either way. Anything but a regular
// file in the target's place is never replaced, not even one put there since create().
Status AtomicFile::place() {
    if (stage_ != Stage::Finished)
        return cannotWrite(targetPath_, EBADF);
    struct stat target {};
    const bool exists = ::lstat(finalPath_.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        discard();
        return cannotWrite(targetPath_, EISDIR);
    }
    if (exists && !S_ISREG(target.st_mode))
        return refusePlacing(target.st_mode);
    if (exists && ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, finalPath_.c_str(),
                              RENAME_EXCHANGE) == 0) {
        stage_ = Stage::Exchanged;
        struct stat previous {};
        if (::lstat(tempPath_.c_str(), &previous) == 0 && !S_ISREG(previous.st_mode)) {
            revert();
            return refusePlacing(previous.st_mode);
        }
        return Status::ok();
    }
    // A new target is only ever made, never swapped for something that appeared meanwhile.
    const unsigned flags = exists ? 0U : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, finalPath_.c_str(), flags) != 0 &&
        (errno != EINVAL || std::rename(tempPath_.c_str(), finalPath_.c_str()) != 0)) {
        const int error = errno;
        discard();
        return cannotWrite(targetPath_, error);
    }
    stage_ = Stage::Renamed;
    return Status::ok();
}

Status AtomicFile::refusePlacing(mode_t mode) {
    discard();
    return requestError("Cannot replace " + targetPath_ + ": " + notRegularReason(mode));
}

void AtomicFile::revert() {
    if (stage_ == Stage::Exchanged) {
        ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, finalPath_.c_str(), RENAME_EXCHANGE);
    } else if (stage_ == Stage::Renamed) {
        ::unlink(finalPath_.c_str());
        stage_ = Stage::Done;
    }
    discard();
}

Status AtomicFile::commit(Durability durability) {
    if (Status finished = finish(durability); !finished)
        return finished;
    if (Status placed = place(); !placed)
        return placed;
    discard();
    return Status::ok();
}

Result<AtomicFile> writeTemporary(const std::string& path, std::string_view bytes) {
    auto file = AtomicFile::create(path);
    if (!file)
        return file;
    if (!bytes.empty() &&
        std::fwrite(bytes.data(), 1, bytes.size(), file->stream()) != bytes.size()) {
        const int error = errno;
        return cannotWrite(path, error ? error : EIO);
    }
    return file;
}

Status writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability) {
    Result<AtomicFile> file = writeTemporary(path, bytes);
    if (!file)
        return file.status();
    return file->commit(durability);
}

Result<AtomicFile> copyToTemporary(const std::string& from, const std::string& to) {
    std::FILE* source = std::fopen(from.c_str(), "rb");
    if (source == nullptr)
        return cannotOpen(from, errno);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(source, &std::fclose);
    auto file = AtomicFile::create(to);
    if (!file)
        return file;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), source);
        if (got > 0 && std::fwrite(buffer.data(), 1, got, file->stream()) != got) {
            const int error = errno;
            return cannotWrite(to, error ? error : EIO);
        }
        if (got < buffer.size())
            break;
    }
    if (std::ferror(source) != 0)
        return Error{"Cannot read " + from + ": " + std::strerror(errno ? errno : EIO)};
    return file;
}

Status copyFileAtomically(const std::string& from, const std::string& to) {
    Result<AtomicFile> copy = copyToTemporary(from, to);
    if (!copy)
        return copy.status();
    return copy->commit();
}

}  // namespace plaxon
