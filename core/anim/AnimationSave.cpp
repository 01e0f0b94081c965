#include "core/anim/AnimationSave.h"

#include "core/anim/FrameWriter.h"
#include "core/anim/GeneratorBase.h"
#include "core/anim/WebPFrameWriter.h"
#include "core/image/Image.h"

namespace plaxon {

FrameSource::~FrameSource() = default;

std::vector<Rgb> FrameSource::shownColors() const {
    return {};
}

std::optional<Point> FrameSource::cyclicShift(int /*index*/) const {
    return std::nullopt;
}

Result<SaveSummary> writeAnimationFile(const GeneratorBase& generator, const AnimationPlan& plan,
                                       FrameSource& frames, const Image* mask,
                                       const SaveOptions& options) {
    if (generator.format() == AnimationFormat::WebP) {
        return writeWebPFrames(generator.animationPath(), generator.webpOptions(), plan, frames,
                               mask, options);
    }
    return writeFrames(generator.animationPath(), generator.dither(), plan, frames, mask, options);
}

Result<SaveSummary> saveAnimation(const GeneratorBase& generator, const AnimationPlan& plan,
                                  FrameSource& frames, const SaveOptions& options) {
    // Mask flag set before any mask was built: the frames stay whole.
    const std::optional<Image> mask = generator.workingMask();
    return writeAnimationFile(generator, plan, frames, mask ? &*mask : nullptr, options);
}

}  // namespace plaxon
