#include "cli/FrameDump.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "core/save/SizeEstimate.h"

namespace plaxon {

namespace {

// "P6\n16384 16384\n255\n" at most.
constexpr std::int64_t kPpmHeaderBytes = 20;

// Writes all of `bytes`; false with errno set when the system refuses.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file only: O_EXCL refuses any existing name, link or not, and O_NOFOLLOW makes sure.
Status writeNewFrame(const Canvas& frame, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{"Cannot write the frame " + path + ": " + std::strerror(errno)};
    const bool written = streamPpm(
        frame, [fd](const char* bytes, std::size_t size) { return writeAll(fd, bytes, size); });
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(path.c_str());
        return Error{"Cannot write the frame " + path + ": " + std::strerror(error)};
    }
    return Status::ok();
}

// Moves `from` to the new name `to`; an existing name, link or not, is never replaced.
bool moveToNewName(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A filesystem without RENAME_NOREPLACE: link() never replaces either.
    if (errno != EINVAL || ::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

std::int64_t frameDumpBytes(std::int64_t width, std::int64_t height, std::int64_t frames) {
    return frames * (width * height * 3 + kPpmHeaderBytes);
}

Status checkFrameDumpRoom(const std::string& folder, const AnimationPlan& plan) {
    const std::int64_t bytes =
        frameDumpBytes(plan.width, plan.height, std::max(plan.frameCount, 1));
    const std::string size = "--dump-frames would write " + byteSizeText(bytes);
    if (bytes > kMaxFrameDumpBytes)
        return Error{size + ", more than the " + byteSizeText(kMaxFrameDumpBytes) + " allowed"};
    struct statvfs room {};
    if (::statvfs(folder.c_str(), &room) != 0)
        return Error{"--dump-frames: cannot use '" + folder + "': " + std::strerror(errno)};
    const auto free =
        static_cast<std::int64_t>(room.f_bavail) * static_cast<std::int64_t>(room.f_frsize);
    if (bytes > free) {
        return Error{size + " but " + folder + " has only " + byteSizeText(free) + " free"};
    }
    return Status::ok();
}

FrameDumper::FrameDumper(std::string folder) {
    state_->folder = std::move(folder);
}

FrameDumper::~FrameDumper() {
    if (state_->staging.empty())
        return;
    for (const std::string& name : state_->names)
        ::unlink((state_->staging + "/" + name).c_str());
    ::rmdir(state_->staging.c_str());
}

FrameObserver FrameDumper::observer() const {
    return [state = state_](const Canvas& frame, int index) {
        if (!state->status.isOk())
            return;
        if (state->staging.empty()) {
            std::string pattern = state->folder + "/.frames-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) {
                state->status = Error{"Cannot write the frames into " + state->folder + ": " +
                                      std::strerror(errno)};
                return;
            }
            state->staging = pattern;
        }
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.ppm", index);
        state->status = writeNewFrame(frame, state->staging + "/" + name);
        if (state->status.isOk())
            state->names.emplace_back(name);
    };
}

Status FrameDumper::place() {
    for (std::size_t i = 0; i < state_->names.size(); ++i) {
        const std::string from = state_->staging + "/" + state_->names[i];
        const std::string to = state_->folder + "/" + state_->names[i];
        if (!moveToNewName(from, to)) {
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j)
                ::unlink((state_->folder + "/" + state_->names[j]).c_str());
            state_->names.erase(state_->names.begin(),
                                state_->names.begin() + static_cast<std::ptrdiff_t>(i));
            return Error{"Cannot write the frame " + to + ": " + std::strerror(error)};
        }
    }
    state_->names.clear();
    return Status::ok();
}

}  // namespace plaxon
