#pragma once

#include <string>

#include "anim/AnimationSave.h"
#include "app/Status.h"

namespace plaxon {

class Image;

// The save pipeline under saveAnimation and saveScrolling: checks the work's size, gathers the
// palette, then draws, reduces, cuts with `mask` (black where cut away, aligned at the
// bottom-left corners; none: opaque frames) and encodes every frame into `path`.
Result<SaveSummary> writeFrames(const std::string& path, bool dither, const AnimationPlan& plan,
                                FrameSource& frames, const Image* mask, const SaveOptions& options);

}  // namespace plaxon
