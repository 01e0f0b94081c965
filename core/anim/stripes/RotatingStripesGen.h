#pragma once

#include "core/anim/AnimationSave.h"
#include "core/anim/stripes/RotatingStripesFrames.h"
#include "core/anim/stripes/StripesGenBase.h"

namespace plaxon {

// A pinwheel: coloured wedges, joined by gradients, fan out from the centre of the frame and
// turn clockwise. The pattern is stretched so that whole cycles fill a turn, and the animation
// turns it by about one cycle, so that it loops.
class RotatingStripesGen : public StripesGenBase {
public:
    RotatingStripesGen();

    // The preparation of a save: raises a slow speed (stored back). Returns what the save
    // writes, or why a frame of this size cannot be written.
    Result<AnimationPlan> prepareSave();

    // Prepares, draws every frame and writes the animation to the animation path.
    Result<SaveSummary> save(const SaveOptions& options = {});

private:
    Result<RotatingStripesFrames> prepareFrames();
};

}  // namespace plaxon
