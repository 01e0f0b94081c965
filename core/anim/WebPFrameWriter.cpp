#include "core/anim/WebPFrameWriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "core/anim/FrameWriter.h"
#include "core/anim/KeepMap.h"
#include "core/files/AtomicFile.h"
#include "core/files/PendingFiles.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/webp/WebPAnimation.h"

namespace plaxon {

namespace {

// WebP stores a frame's duration in milliseconds in 24 bits; a zero delay would merge the
// frame into the one before, so each frame shows for at least a hundredth of a second.
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 65535;  // as in the GIF, so both formats play alike

Status checkPlayingTime(int frameCount, int delay) {
    // libwebp's animation decoder counts the time from the start in an int of milliseconds.
    if (static_cast<std::int64_t>(frameCount) * delay * 10 > INT_MAX) {
        return requestError("The animation plays too long for WebP: " + std::to_string(frameCount) +
                            " frames of " + std::to_string(delay) +
                            " hundredths of a second (at most 24 days in all)");
    }
    return {};
}

Status writeAll(AtomicFile& file, const std::vector<std::uint8_t>& bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        const int error = errno != 0 ? errno : EIO;
        return Error{"Cannot write " + file.targetPath() + ": " + std::strerror(error)};
    }
    return {};
}

}  // namespace

Result<SaveSummary> writeWebPFrames(const std::string& path, const WebPOptions& webp,
                                    const AnimationPlan& plan, FrameSource& frames,
                                    const Image* mask, const SaveOptions& options) {
    // No frames would make an empty animation; the first frame alone keeps the picture valid.
    const int frameCount = std::max(plan.frameCount, 1);
    const int delay = std::clamp(plan.delay, kMinDelay, kMaxDelay);
    if (Status s = checkWebPOptions(webp); !s) {
        return s.error();
    }
    if (Status s = checkPictureSize(plan.width, plan.height, "The animation"); !s) {
        return s.error();
    }
    if (Status s = checkFrameCount(frameCount); !s) {
        return s.error();
    }
    if (Status s = checkPlayingTime(frameCount, delay); !s) {
        return s.error();
    }
    if (options.checkPlan) {
        if (Status s = options.checkPlan(plan); !s) {
            return s.error();
        }
    }
    int done = 0;
    auto goOn = [&] { return !options.progress || options.progress(done, frameCount); };
    if (!goOn()) {
        return stoppedError();
    }

    // Opened first, so a target that cannot be replaced is named before any frame is drawn.
    Result<AtomicFile> file = AtomicFile::create(path);
    if (!file) {
        return file.error();
    }
    Result<WebPAnimation> animation = WebPAnimation::open(plan.width, plan.height, webp);
    if (!animation) {
        return animation.error();
    }
    const std::vector<std::uint8_t> keep =
        mask != nullptr ? keepMap(*mask, plan.width, plan.height) : std::vector<std::uint8_t>{};
    Canvas canvas(plan.width, plan.height, kBlack);
    for (int i = 0; i < frameCount; ++i) {
        if (plan.fill) {
            canvas.fill(*plan.fill);
        }
        frames.drawFrame(canvas, i);
        if (options.frameObserver) {
            options.frameObserver(canvas, i);
        }
        if (Status s = animation->add(canvas, keep, delay * 10); !s) {
            return s.error();
        }
        ++done;
        if (!goOn()) {
            return stoppedError();
        }
    }
    Result<std::vector<std::uint8_t>> bytes = animation->finish();
    if (!bytes) {
        return bytes.error();
    }
    if (Status s = writeAll(file.value(), bytes.value()); !s) {
        return s.error();
    }
    if (options.pending != nullptr) {
        options.pending->add(std::move(file.value()));
    } else if (Status s = file->commit(); !s) {
        return s.error();
    }
    return SaveSummary{frameCount, delay, plan.width, plan.height, 0};
}

}  // namespace plaxon
