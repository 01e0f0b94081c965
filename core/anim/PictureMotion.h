#pragma once

#include "core/anim/AnimationPlan.h"

namespace plaxon {

// Whether every frame of `plan` is exactly frame 0 moved cyclically by the frames' picture
// shift, pixel for pixel. Draws each frame once, as a save would.
bool framesMoveOnePicture(FrameSource& frames, const AnimationPlan& plan);

}  // namespace plaxon
