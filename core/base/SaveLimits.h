#pragma once

#include <cstdint>
#include <string>

#include "core/base/Status.h"

namespace plaxon {

// The limits of what a save may draw and write, checked before anything is drawn: beyond
// them the work could not be held in memory or would keep a save busy for hours.

// Whether a picture of width x height is one a save can hold: at least one pixel, at most 16384
// a side and 64 million pixels. The error starts with `what` ("The animation", "The table").
Status checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what);

// The most frames an animation may have: almost three hours at ten frames a second. Each frame
// costs its encoding however small it is, so more would keep a save busy for minutes.
inline constexpr std::int64_t kMaxAnimationFrames = 100'000;

// Whether `frames` frames are within kMaxAnimationFrames.
Status checkFrameCount(std::int64_t frames);

// Whether `frames` frames of width x height pixels stay within 4 billion pixels in all.
Status checkFramePixels(std::int64_t width, std::int64_t height, std::int64_t frames);

// The longest a frame may show, in hundredths of a second: the GIF's 16-bit field, which the
// other formats keep to so that every format plays alike.
inline constexpr int kMaxFrameDelay = 65535;

}  // namespace plaxon
