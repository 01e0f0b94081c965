#include "core/save/CssMotionWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/base/SaveLimits.h"
#include "core/files/FileSet.h"
#include "core/gif/StillGif.h"
#include "core/image/Image.h"
#include "core/image/Palette.h"
#include "core/image/PngWriter.h"
#include "core/save/FrameFeed.h"
#include "core/webp/ArgbPixel.h"
#include "core/webp/StillWebP.h"

namespace plaxon {

namespace {

constexpr std::string_view kPngExtension = ".png";

// Browsers show a GIF frame of at most a hundredth of a second for a tenth; the page shows
// each frame as long as the frames' file would.
constexpr int kShortestShownDelay = 2;
constexpr int kShortDelayMilliseconds = 100;

int wrapped(int value, int size) {
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

// The move from `from` to `to` on an axis of `size` pixels, the shorter way round.
int nearestMove(int from, int to, int size) {
    const int forward = wrapped(to - from, size);
    return forward > size / 2 ? forward - size : forward;
}

// The colours of `picture`, or nothing when it has more than a palette holds.
std::optional<std::vector<Rgb>> paletteColors(const Canvas& picture) {
    std::unordered_set<Rgb> seen;
    std::vector<Rgb> colors;
    for (int y = 0; y < picture.height(); ++y) {
        const Rgb* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (seen.insert(row[x]).second) {
                if (static_cast<int>(colors.size()) == Palette::kMaxColors) {
                    return std::nullopt;
                }
                colors.push_back(row[x]);
            }
        }
    }
    return colors;
}

Result<AtomicFile> writeBytes(const std::string& path,
                              const Result<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) {
        return bytes.error();
    }
    const std::vector<std::uint8_t>& data = bytes.value();
    return writeTemporary(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

struct WrittenPicture {
    AtomicFile file;
    std::string_view extension;
    int colors = 0;
};

Result<WrittenPicture> writePicture(const Canvas& picture, const std::string& path,
                                    AnimationFormat format) {
    if (format == AnimationFormat::WebP) {
        std::vector<std::uint32_t> argb;
        argb.reserve(static_cast<std::size_t>(picture.width()) *
                     static_cast<std::size_t>(picture.height()));
        for (int y = 0; y < picture.height(); ++y) {
            const Rgb* row = picture.row(y);
            for (int x = 0; x < picture.width(); ++x) {
                argb.push_back(opaqueArgb(row[x]));
            }
        }
        const std::string_view extension = formatExtension(format);
        Result<AtomicFile> file =
            writeBytes(withExtension(path, extension),
                       encodeExactPicture(argb, picture.width(), picture.height()));
        if (!file) {
            return file.error();
        }
        return WrittenPicture{std::move(file.value()), extension, 0};
    }
    if (const std::optional<std::vector<Rgb>> colors = paletteColors(picture)) {
        Image image = Image::fromCanvas(picture);
        image.reduceTo8(Palette(*colors), false);
        const std::string_view extension = formatExtension(format);
        Result<AtomicFile> file = writeStillGifTemporary(image, withExtension(path, extension));
        if (!file) {
            return file.error();
        }
        return WrittenPicture{std::move(file.value()), extension, static_cast<int>(colors->size())};
    }
    Result<AtomicFile> file = writeBytes(withExtension(path, kPngExtension), encodePng(picture));
    if (!file) {
        return file.error();
    }
    return WrittenPicture{std::move(file.value()), kPngExtension, 0};
}

// The offsets of the frames relative to frame 0, and where the picture has moved to when the
// loop returns to frame 0; empty when the frames are not one picture moved.
std::optional<CssMotion> motionOf(const FrameSource& frames, const AnimationPlan& plan,
                                  int frameCount) {
    const int w = plan.width;
    const int h = plan.height;
    const std::optional<Point> origin = frames.pictureShift(0);
    if (!origin) {
        return std::nullopt;
    }
    CssMotion motion;
    motion.width = w;
    motion.height = h;
    Point previous{0, 0};
    Point unwrapped{0, 0};
    for (int i = 0; i <= frameCount; ++i) {
        const std::optional<Point> shift = frames.pictureShift(i);
        if (!shift) {
            return std::nullopt;
        }
        const Point offset{wrapped(shift->x - origin->x, w), wrapped(shift->y - origin->y, h)};
        unwrapped.x += nearestMove(previous.x, offset.x, w);
        unwrapped.y += nearestMove(previous.y, offset.y, h);
        previous = offset;
        if (i < frameCount) {
            motion.offsets.push_back(offset);
        }
    }
    motion.loopEnd = unwrapped;
    return motion;
}

}  // namespace

int CssMotionWriter::frameDelay(int delay) const {
    return std::clamp(delay, 0, kMaxFrameDelay);
}

Status CssMotionWriter::checkPlan(const AnimationPlan& plan, int frameCount, int /*delay*/) const {
    if (Status s = checkPictureSize(plan.width, plan.height, "The picture"); !s) {
        return s;
    }
    return checkFrameCount(frameCount);
}

Result<WrittenAnimation> CssMotionWriter::write(FrameFeed& feed) {
    const AnimationPlan& plan = feed.plan();
    if (Status s = feed.start(1); !s) {
        return s.error();
    }
    std::optional<CssMotion> motion = motionOf(feed.source(), plan, feed.frameCount());
    if (!motion) {
        return requestError("This animation is not one picture moved; use the frames");
    }
    const Canvas& picture = feed.draw(0);
    feed.observe(0);
    Result<WrittenPicture> written = writePicture(picture, feed.path(), output_.format);
    if (!written) {
        return written.error();
    }
    if (Status s = feed.advance(); !s) {
        return s.error();
    }
    motion->extension = written->extension;
    motion->timing = output_.timing;
    motion->frameMilliseconds =
        feed.delay() < kShortestShownDelay ? kShortDelayMilliseconds : feed.delay() * 10;
    return WrittenAnimation{std::move(written->file), written->colors, std::move(motion)};
}

}  // namespace plaxon
