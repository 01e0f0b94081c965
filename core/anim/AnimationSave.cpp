#include "core/anim/AnimationSave.h"

#include "core/anim/FrameWriter.h"
#include "core/anim/GeneratorBase.h"
#include "core/image/Image.h"

namespace plaxon {

FrameSource::~FrameSource() = default;

std::vector<Rgb> FrameSource::shownColors() const {
    return {};
}

std::optional<Point> FrameSource::cyclicShift(int /*index*/) const {
    return std::nullopt;
}

Result<SaveSummary> saveAnimation(const GeneratorBase& generator, const AnimationPlan& plan,
                                  FrameSource& frames, const SaveOptions& options) {
    // Mask flag set before any mask was built: the frames stay whole.
    const std::optional<Image> mask = generator.workingMask();
    return writeFrames(generator.animationPath(), generator.dither(), plan, frames,
                       mask ? &*mask : nullptr, options);
}

}  // namespace plaxon
