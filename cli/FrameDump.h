#pragma once

#include <string>

#include "anim/AnimationSave.h"

namespace plaxon {

// An observer that writes every frame it is shown to `folder` as frame-NNNNN.ppm (binary
// PPM), for comparing our GIFs with other encoders on the same true-colour frames.
FrameObserver frameDumper(const std::string& folder);

}  // namespace plaxon
