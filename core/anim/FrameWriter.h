#pragma once

#include <cstdint>
#include <string>

#include "core/anim/AnimationSave.h"
#include "core/base/Status.h"

namespace plaxon {

class Image;

// Whether a picture of width x height is one a save can hold: at least one pixel, at most 16384
// a side and 64 million pixels. The error starts with `what` ("The animation", "The table").
// Callers that draw a picture of their own before the save check it first.
Status checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what);

// The most frames an animation may have: almost three hours at ten frames a second. Each frame
// costs its encoding however small it is, so more would keep a save busy for minutes.
inline constexpr std::int64_t kMaxAnimationFrames = 100'000;

// Whether `frames` frames are within kMaxAnimationFrames.
Status checkFrameCount(std::int64_t frames);

// The save pipeline under saveAnimation and saveScrolling: checks the work's size, gathers the
// palette, then draws, reduces, cuts with `mask` (black where cut away, aligned at the
// bottom-left corners; none: opaque frames) and encodes every frame into `path`.
Result<SaveSummary> writeFrames(const std::string& path, bool dither, const AnimationPlan& plan,
                                FrameSource& frames, const Image* mask, const SaveOptions& options);

}  // namespace plaxon
