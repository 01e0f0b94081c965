#include "core/save/AnimationSave.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/anim/GeneratorBase.h"
#include "core/files/PendingFiles.h"
#include "core/image/Image.h"
#include "core/save/CssMotionWriter.h"
#include "core/save/FrameFeed.h"
#include "core/save/GifFrameWriter.h"
#include "core/save/SizeEstimate.h"
#include "core/save/WebPFrameWriter.h"

namespace plaxon {

std::unique_ptr<AnimationWriter> writerFor(const OutputSettings& output) {
    if (output.motion == Motion::Css) {
        return std::make_unique<CssMotionWriter>(output);
    }
    if (output.format == AnimationFormat::WebP) {
        return std::make_unique<WebPFrameWriter>(WebPOptions{output.quality});
    }
    return std::make_unique<GifFrameWriter>(output.dither);
}

AnimationWriter::~AnimationWriter() = default;

Result<SaveSummary> writeAnimation(const std::string& path, const OutputSettings& output,
                                   const AnimationPlan& plan, FrameSource& frames,
                                   const Image* mask, const SaveOptions& options) {
    const std::unique_ptr<AnimationWriter> writer = writerFor(output);
    const int delay = writer->frameDelay(plan.delay);
    // No frames would make an empty file; the first frame alone keeps the picture valid.
    const int frameCount = std::max(plan.frameCount, 1);
    if (Status s = writer->checkPlan(plan, frameCount, delay); !s) {
        return s.error();
    }
    if (options.checkPlan) {
        AnimationPlan planned = plan;
        planned.format = output.format;
        const ExpectedBytes expected = [&] {
            return estimateAnimationSize(output, plan, frames, mask);
        };
        if (Status s = options.checkPlan(planned, expected); !s) {
            return s.error();
        }
    }
    FrameFeed feed(path, plan, frames, mask, options, frameCount, delay);
    Result<WrittenAnimation> written = writer->write(feed);
    if (!written) {
        return written.error();
    }
    if (options.pending != nullptr) {
        options.pending->add(std::move(written->file));
    } else if (Status s = written->file.commit(); !s) {
        return s.error();
    }
    return SaveSummary{frameCount,  delay,           plan.width,
                       plan.height, written->colors, written->motion};
}

Result<SaveSummary> saveAnimation(GeneratorBase& generator, const SaveOptions& options) {
    Result<AnimationJob> job = generator.prepareAnimation(options.keepGoing);
    if (!job) {
        return job.error();
    }
    const std::optional<Image>& mask = job->mask;
    return writeAnimation(generator.animationPath(), generator.output(), job->plan, *job->frames,
                          mask ? &*mask : nullptr, options);
}

}  // namespace plaxon
