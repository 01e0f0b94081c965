#pragma once

#include <cstdint>
#include <string>

namespace plaxon {

struct AnimationPlan;

// A save beyond this many bytes is confirmed first: the desktop program asks, the command
// line wants --force.
inline constexpr std::int64_t kLargeAnimationBytes = std::int64_t{1} << 30;

// About how many bytes the file of `plan` takes at most in practice: every frame's whole area
// at what noise costs, 1.4 bytes a pixel in a dithered GIF after LZW and 3 in a lossless WebP,
// plus the headers. Smooth pictures take far less, so this errs on the large side.
std::int64_t estimatedAnimationBytes(const AnimationPlan& plan);

// A byte count as people read it: "830 kB", "12 MB", "1.4 GB" (powers of 1000).
std::string byteSizeText(std::int64_t bytes);

}  // namespace plaxon
