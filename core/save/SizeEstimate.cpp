#include "core/save/SizeEstimate.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/anim/AnimationPlan.h"
#include "core/anim/GeneratorBase.h"
#include "core/image/Image.h"
#include "core/save/AnimationWriter.h"
#include "core/save/FrameFeed.h"

namespace plaxon {

namespace {

namespace fs = std::filesystem;

// Header, logical screen, global palette, loop extension and comment.
constexpr std::int64_t kFileHeaderBytes = 900;
// Graphic control extension and image descriptor of each frame; a WebP frame's chunk headers
// are about as large.
constexpr std::int64_t kFrameHeaderBytes = 20;
// Frames written for the estimate after the first: a later frame's cost is their mean, and an
// animation of no more frames is written whole.
constexpr int kSampledFrames = 3;

// Bytes a pixel of noise takes, in tenths.
std::int64_t noiseTenthsPerPixel(AnimationFormat format) {
    switch (format) {
        case AnimationFormat::WebP:
            // Measured: 800 × 800 noise scrolling 800 frames makes a 1.5 GB lossless WebP.
            return 30;
        case AnimationFormat::Gif:
            break;
    }
    // Measured: 1000 × 1000 noise scrolling 1000 frames makes a 1.37 GB GIF.
    return 14;
}

// A private folder in the system's temporary folder, removed with what it holds.
class ScratchFolder {
public:
    static Result<ScratchFolder> create() {
        std::error_code error;
        const fs::path parent = fs::temp_directory_path(error);
        std::string pattern = (error ? fs::path("/tmp") : parent) / "plaxon-estimate-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            return Error{"Cannot estimate the animation's size: cannot create a folder in " +
                         pattern + ": " + std::strerror(errno)};
        }
        return ScratchFolder(pattern);
    }
    ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
        other.path_.clear();
    }
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    const std::string& path() const { return path_; }

private:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// The size of the first `frameCount` frames written by `writer` as a file of their own.
Result<std::int64_t> sampleBytes(AnimationWriter& writer, const std::string& path,
                                 const AnimationPlan& plan, FrameSource& frames, const Image* mask,
                                 int frameCount, int delay) {
    AnimationPlan sample = plan;
    sample.frameCount = frameCount;
    const SaveOptions quiet;
    FrameFeed feed(path, sample, frames, mask, quiet, frameCount, delay);
    Result<WrittenAnimation> written = writer.write(feed);
    if (!written) {
        return written.error();
    }
    std::FILE* stream = written->file.stream();
    struct stat info {};
    if (std::fflush(stream) != 0 || ::fstat(::fileno(stream), &info) != 0) {
        return Error{"Cannot estimate the animation's size: " + std::string(std::strerror(errno))};
    }
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace

std::int64_t largestAnimationBytes(const AnimationPlan& plan) {
    const std::int64_t width = std::max(plan.width, 0);
    const std::int64_t height = std::max(plan.height, 0);
    const std::int64_t frames = std::max(plan.frameCount, 1);
    const std::int64_t frameBytes =
        width * height * noiseTenthsPerPixel(plan.format) / 10 + kFrameHeaderBytes;
    return kFileHeaderBytes + frames * frameBytes;
}

Result<std::int64_t> estimateAnimationSize(const OutputSettings& output, const AnimationPlan& plan,
                                           FrameSource& frames, const Image* mask) {
    const std::unique_ptr<AnimationWriter> writer = writerFor(output);
    const int delay = writer->frameDelay(plan.delay);
    // A picture the page moves is the first frame alone, however many frames it moves through.
    const int frameCount = output.motion == Motion::Css ? 1 : std::max(plan.frameCount, 1);
    if (Status s = writer->checkPlan(plan, frameCount, delay); !s) {
        return s.error();
    }
    Result<ScratchFolder> folder = ScratchFolder::create();
    if (!folder) {
        return folder.error();
    }
    const std::string path =
        folder->path() + "/sample" + std::string(formatExtension(output.format));
    const int sampled = std::min(frameCount, kSampledFrames);
    const Result<std::int64_t> some =
        sampleBytes(*writer, path, plan, frames, mask, sampled, delay);
    if (!some || frameCount == sampled) {
        return some;
    }
    const Result<std::int64_t> first = sampleBytes(*writer, path, plan, frames, mask, 1, delay);
    if (!first) {
        return first;
    }
    // A frame that changes nothing still costs its header.
    const std::int64_t perFrame =
        std::max((some.value() - first.value()) / (sampled - 1), kFrameHeaderBytes);
    return first.value() + (frameCount - 1) * perFrame;
}

Result<std::int64_t> estimateAnimationSize(const GeneratorBase& generator,
                                           const KeepGoing& keepGoing) {
    const std::unique_ptr<GeneratorBase> copy = generator.clone();
    Result<AnimationJob> job = copy->prepareAnimation(keepGoing);
    if (!job) {
        return job.error();
    }
    const std::optional<Image>& mask = job->mask;
    return estimateAnimationSize(copy->output(), job->plan, *job->frames, mask ? &*mask : nullptr);
}

std::int64_t bytesToConfirm(const AnimationPlan& plan, const ExpectedBytes& expected) {
    const std::int64_t largest = largestAnimationBytes(plan);
    if (largest <= kLargeAnimationBytes) {
        return 0;
    }
    const Result<std::int64_t> bytes = expected ? expected() : Result<std::int64_t>(largest);
    const std::int64_t likely = bytes ? bytes.value() : largest;
    return likely > kLargeAnimationBytes ? likely : 0;
}

std::string byteSizeText(std::int64_t bytes) {
    struct Unit {
        double size;
        const char* name;
    };
    constexpr Unit kUnits[] = {{1e12, "TB"}, {1e9, "GB"}, {1e6, "MB"}, {1e3, "kB"}};
    for (const Unit& unit : kUnits) {
        if (static_cast<double>(bytes) >= unit.size) {
            const double amount = static_cast<double>(bytes) / unit.size;
            char text[32];
            std::snprintf(text, sizeof text, amount < 10 ? "%.1f %s" : "%.0f %s", amount,
                          unit.name);
            return text;
        }
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace plaxon
