#include "core/anim/AnimationPlan.h"

namespace plaxon {

FrameSource::~FrameSource() = default;

std::vector<Rgb> FrameSource::shownColors() const {
    return {};
}

std::optional<Point> FrameSource::cyclicShift(int /*index*/) const {
    return std::nullopt;
}

std::optional<Point> FrameSource::pictureShift(int index) const {
    return cyclicShift(index);
}

}  // namespace plaxon
