#include "core/anim/stripes/MovingStripesGen.h"

#include <algorithm>
#include <string>

#include "core/anim/PictureMotion.h"
#include "core/anim/stripes/MovingStripesFrames.h"
#include "core/anim/stripes/MovingStripesGeometry.h"
#include "core/anim/stripes/StripeTiming.h"

namespace plaxon {

namespace {

constexpr int kPeriodMargin = 10;

StripePattern defaultPattern() {
    StripePattern pattern;
    pattern.background = makeRgb(0x00, 0x00, 0xff);
    pattern.colors = {makeRgb(0xff, 0xff, 0x00), makeRgb(0xff, 0x19, 0xff),
                      makeRgb(0x00, 0xff, 0x00), makeRgb(0xff, 0x64, 0x96),
                      makeRgb(0x0a, 0xff, 0xc8)};
    return pattern;
}

}  // namespace

MovingStripesGen::MovingStripesGen() : StripesGenBase(120, 120, 450, 200, 5, defaultPattern()) {}

void MovingStripesGen::setAngle(int angle) {
    angle_ = std::max(angle, 0);
}

void MovingStripesGen::tile() {
    const StripeTile tile = movingStripeTile(pattern().cycleLength(), angle_);
    directionClass_ = tile.directionClass;
    storeSize(tile.width, tile.height);
}

std::vector<WorkingValue> MovingStripesGen::workingValues() const {
    return {{"step", step_}, {"directionClass", directionClass_}};
}

void MovingStripesGen::readKindSettings(AnimationSettings& settings) const {
    StripesGenBase::readKindSettings(settings);
    settings.angle = angle_;
}

void MovingStripesGen::applyKindSettings(const AnimationSettings& settings) {
    StripesGenBase::applyKindSettings(settings);
    setAngle(settings.angle);
}

AnimationPlan MovingStripesGen::prepareSave() {
    angle_ = normalizedStripeAngle(angle_);
    directionClass_ = movingDirectionClass(angle_);
    const int cycle = pattern().cycleLength();
    periodPlusMargin_ = cycle + kPeriodMargin;
    phase_ = periodPlusMargin_;
    const StripeTiming timing = StripeTiming::compute(speed(), periodPlusMargin_, cycle);
    storeSpeed(timing.speed);
    step_ = timing.step;
    delay_ = timing.delay;
    frameCount_ = timing.frameCount;

    AnimationPlan plan;
    plan.width = width();
    plan.height = height();
    plan.frameCount = frameCount_;
    plan.delay = delay_;
    plan.fill = kBlack;
    return plan;
}

Result<AnimationJob> MovingStripesGen::prepareAnimation(const KeepGoing& /*keepGoing*/) {
    AnimationJob job{prepareSave(),
                     std::make_unique<MovingStripesFrames>(pattern(), directionClass_, angle_,
                                                           periodPlusMargin_, step_),
                     workingMask()};
    // Only a frame that tiles the pattern is its first frame moved, as the page moves it.
    if (output().motion == Motion::Css && !framesMoveOnePicture(*job.frames, job.plan)) {
        return requestError("Moving Stripes at " + std::to_string(width()) + " \u00d7 " +
                            std::to_string(height()) +
                            " does not tile; press Tile or use the frames");
    }
    phase_ = periodPlusMargin_ - frameCount_ * step_;
    return job;
}

}  // namespace plaxon
