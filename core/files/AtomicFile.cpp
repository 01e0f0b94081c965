#include "core/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace plaxon {

namespace {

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

mode_t modeForTarget(const std::string& targetPath) {
    struct stat existing {};
    if (::stat(targetPath.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        return existing.st_mode & 07777;
    }
    return 0666 & ~currentUmask();
}

Error cannotOpen(const std::string& path) {
    return Error{"Cannot open " + path};
}

Error cannotWrite(const std::string& path, int error) {
    return Error{"Cannot write " + path + ": " + std::strerror(error)};
}

}  // namespace

Result<AtomicFile> AtomicFile::create(const std::string& targetPath) {
    const std::filesystem::path target(targetPath);
    if (target.filename().empty())
        return cannotOpen(targetPath);
    const std::filesystem::path folder = target.parent_path();
    std::string pattern = (folder.empty() ? std::string() : folder.string() + "/") + "." +
                          target.filename().string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(targetPath);
    std::string tempPath(name.data());
    if (::fchmod(fd, modeForTarget(targetPath)) != 0) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return cannotOpen(targetPath);
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return cannotOpen(targetPath);
    }
    return AtomicFile(targetPath, std::move(tempPath), stream);
}

AtomicFile::AtomicFile(std::string targetPath, std::string tempPath, std::FILE* stream)
    : targetPath_(std::move(targetPath)), tempPath_(std::move(tempPath)), stream_(stream) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : targetPath_(std::move(other.targetPath_)),
      tempPath_(std::move(other.tempPath_)),
      stream_(std::exchange(other.stream_, nullptr)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        targetPath_ = std::move(other.targetPath_);
        tempPath_ = std::move(other.tempPath_);
        stream_ = std::exchange(other.stream_, nullptr);
    }
    return *this;
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    if (stream_ == nullptr)
        return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(tempPath_.c_str());
}

Result<int> AtomicFile::duplicateDescriptor() const {
    const int fd = stream_ == nullptr ? -1 : ::fcntl(::fileno(stream_), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return cannotWrite(targetPath_, errno ? errno : EBADF);
    return fd;
}

// Unsynced, a regular target is exchanged with the new file, which is then removed in its old
// place: ext4 writes out a file renamed over another before the rename returns (its guard
// against empty files after a crash), which takes milliseconds on a busy disk. Readers see the
// old file or the new one whole either way.
int AtomicFile::replaceTarget(Durability durability) const {
    struct stat target {};
    if (durability == Durability::Unsynced && ::lstat(targetPath_.c_str(), &target) == 0 &&
        S_ISREG(target.st_mode) &&
        ::renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, targetPath_.c_str(), RENAME_EXCHANGE) ==
            0) {
        ::unlink(tempPath_.c_str());
        return 0;
    }
    return std::rename(tempPath_.c_str(), targetPath_.c_str()) == 0 ? 0 : errno;
}

Status AtomicFile::commit(Durability durability) {
    if (stream_ == nullptr)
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
    if (error == 0)
        error = replaceTarget(durability);
    if (error != 0) {
        ::unlink(tempPath_.c_str());
        return cannotWrite(targetPath_, error);
    }
    return Status::ok();
}

Status writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability) {
    auto file = AtomicFile::create(path);
    if (!file)
        return file.status();
    if (!bytes.empty() &&
        std::fwrite(bytes.data(), 1, bytes.size(), file->stream()) != bytes.size()) {
        const int error = errno;
        return cannotWrite(path, error ? error : EIO);
    }
    return file->commit(durability);
}

Status copyFileAtomically(const std::string& from, const std::string& to) {
    std::FILE* source = std::fopen(from.c_str(), "rb");
    if (source == nullptr)
        return cannotOpen(from);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(source, &std::fclose);
    auto file = AtomicFile::create(to);
    if (!file)
        return file.status();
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
        return Error{"Cannot read " + from};
    return file->commit();
}

}  // namespace plaxon
