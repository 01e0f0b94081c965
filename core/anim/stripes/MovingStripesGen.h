#pragma once

#include <memory>

#include "core/anim/AnimationPlan.h"
#include "core/anim/stripes/StripesGenBase.h"

namespace plaxon {

// Parallel stripes in one to five colours, joined by gradients, moving across the frame in the
// direction of an angle (0 right, 90 up, 180 left, 270 down). The animation covers exactly one
// cycle of the pattern, so it loops without a jump when the step divides the cycle.
class MovingStripesGen : public StripesGenBase {
public:
    MovingStripesGen();
    std::unique_ptr<GeneratorBase> clone() const override {
        return std::make_unique<MovingStripesGen>(*this);
    }

    int angle() const { return angle_; }
    void setAngle(int angle);  // below 0 becomes 0

    // Sets width, height and direction class to a frame over which the pattern repeats, so
    // that the animation tiles as a table background. The size is stored without the setters'
    // limits; callers showing it pass it through the setters again.
    void tile() override;

    // The step and the direction class of the last save.
    std::vector<WorkingValue> workingValues() const override;

    // Working values of the last save (or tile, for the direction class).
    int periodPlusMargin() const { return periodPlusMargin_; }
    int phase() const { return phase_; }
    int frameCount() const { return frameCount_; }
    int step() const { return step_; }
    int delay() const { return delay_; }
    int directionClass() const { return directionClass_; }

    // The preparation of a save: normalises the angle and raises a slow speed (both stored
    // back) and computes the working values. Returns what the save writes.
    AnimationPlan prepareSave();

    // prepareSave() with the frames it plans; the phase ends one step below the last frame's.
    Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing) override;

protected:
    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

private:
    int angle_ = 315;
    int periodPlusMargin_ = 0;
    int phase_ = 0;
    int frameCount_ = 0;
    int step_ = 0;
    int delay_ = 0;
    int directionClass_ = 0;
};

}  // namespace plaxon
