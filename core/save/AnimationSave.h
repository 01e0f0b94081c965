#pragma once

#include <string>

#include "core/anim/AnimationPlan.h"
#include "core/base/OutputSettings.h"
#include "core/base/Status.h"
#include "core/save/SaveOptions.h"

namespace plaxon {

class GeneratorBase;
class Image;

// The one way an animation reaches its file: the writer of `output`'s format checks the plan
// (work too large to hold is refused before anything is drawn, then the options' own check
// sees it), the frames are drawn, cut with `mask` (black where cut away, aligned at the
// bottom-left corners; null keeps them whole) and encoded into a file beside `path`, which is
// then renamed over it or left in the options' pending files. A failed or stopped save leaves
// the previous animation in place.
Result<SaveSummary> writeAnimation(const std::string& path, const OutputSettings& output,
                                   const AnimationPlan& plan, FrameSource& frames,
                                   const Image* mask, const SaveOptions& options = {});

// What "Save Animated Gif" does: `generator` prepares its animation (storing back what the
// preparation changes) and it is written to its animation path with its output settings.
Result<SaveSummary> saveAnimation(GeneratorBase& generator, const SaveOptions& options = {});

}  // namespace plaxon
