#include "core/save/WebPFrameWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "core/base/SaveLimits.h"
#include "core/save/FrameFeed.h"
#include "core/webp/WebPAnimation.h"

namespace plaxon {

namespace {

// WebP stores a frame's duration in milliseconds in 24 bits; a zero delay would merge the
// frame into the one before, so each frame shows for at least a hundredth of a second.
constexpr int kMinDelay = 1;

Status checkPlayingTime(int frameCount, int delay) {
    // libwebp's animation decoder counts the time from the start in an int of milliseconds.
    if (static_cast<std::int64_t>(frameCount) * delay * 10 > INT_MAX) {
        return requestError("The animation plays too long for WebP: " + std::to_string(frameCount) +
                            " frames of " + std::to_string(delay) +
                            " hundredths of a second (at most 24 days in all)");
    }
    return {};
}

}  // namespace

int WebPFrameWriter::frameDelay(int delay) const {
    return std::clamp(delay, kMinDelay, kMaxFrameDelay);
}

Status WebPFrameWriter::checkPlan(const AnimationPlan& plan, int frameCount, int delay) const {
    if (Status s = checkWebPOptions(options_); !s) {
        return s;
    }
    if (Status s = checkPictureSize(plan.width, plan.height, "The animation"); !s) {
        return s;
    }
    if (Status s = checkFrameCount(frameCount); !s) {
        return s;
    }
    return checkPlayingTime(frameCount, delay);
}

Result<WrittenAnimation> WebPFrameWriter::write(FrameFeed& feed) {
    const AnimationPlan& plan = feed.plan();
    if (Status s = feed.start(feed.frameCount()); !s) {
        return s.error();
    }
    // Opened first, so a target that cannot be replaced is named before any frame is drawn.
    Result<AtomicFile> file = feed.createFile();
    if (!file) {
        return file.error();
    }
    Result<WebPAnimation> animation =
        WebPAnimation::open(plan.width, plan.height, options_, file->stream(), file->targetPath());
    if (!animation) {
        return animation.error();
    }
    for (int i = 0; i < feed.frameCount(); ++i) {
        const Canvas& frame = feed.draw(i);
        feed.observe(i);
        if (Status s = animation->add(frame, feed.keep(), feed.delay() * 10); !s) {
            return s.error();
        }
        if (Status s = feed.advance(); !s) {
            return s.error();
        }
    }
    if (Status s = animation->finish(); !s) {
        return s.error();
    }
    return WrittenAnimation{std::move(file.value()), 0, std::nullopt};
}

}  // namespace plaxon
