#pragma once

#include <memory>

#include "core/anim/AnimationPlan.h"
#include "core/anim/stripes/RotatingStripesFrames.h"
#include "core/anim/stripes/StripesGenBase.h"

namespace plaxon {

// A pinwheel: coloured wedges, joined by gradients, fan out from the centre of the frame and
// turn clockwise. The pattern is stretched so that whole cycles fill a turn, and the animation
// turns it by about one cycle, so that it loops.
class RotatingStripesGen : public StripesGenBase {
public:
    RotatingStripesGen();
    std::unique_ptr<GeneratorBase> clone() const override {
        return std::make_unique<RotatingStripesGen>(*this);
    }

    // The preparation of a save: raises a slow speed (stored back). Returns what the save
    // writes, or why a frame of this size cannot be written.
    Result<AnimationPlan> prepareSave();

    // prepareSave() with the frames it plans.
    Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing) override;

    // The step, the rim's steps a turn and the pattern's cycles a turn of the last save.
    std::vector<WorkingValue> workingValues() const override;

private:
    Result<RotatingStripesFrames> prepareFrames();

    int step_ = 0;
    int rimSteps_ = 0;
    int cycles_ = 0;
};

}  // namespace plaxon
