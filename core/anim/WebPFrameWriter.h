#pragma once

#include <string>

#include "core/anim/AnimationSave.h"
#include "core/base/Status.h"
#include "core/webp/WebPOptions.h"

namespace plaxon {

class Image;

// The WebP counterpart of writeFrames: checks the work's size and the options, then draws
// every frame, cuts it with `mask` (black where cut away, aligned at the bottom-left corners;
// cut pixels become fully transparent) and encodes it into one animation that loops forever,
// each frame shown for the plan's delay. The file is written beside `path` and put in place,
// or left in the options' pending files; a failed or cancelled save leaves the previous file.
// The summary's colours are 0: WebP has no palette to count.
Result<SaveSummary> writeWebPFrames(const std::string& path, const WebPOptions& webp,
                                    const AnimationPlan& plan, FrameSource& frames,
                                    const Image* mask, const SaveOptions& options);

}  // namespace plaxon
