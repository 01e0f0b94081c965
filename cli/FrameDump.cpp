#include "cli/FrameDump.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

FrameDumper::FrameDumper(std::string folder) : folder_(std::move(folder)) {}

FrameObserver FrameDumper::observer() const {
    return [folder = folder_, status = status_](const Canvas& frame, int index) {
        if (!status->isOk())
            return;
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
        *status = writeNewFrame(frame, folder + name);
    };
}

}  // namespace plaxon
