#pragma once

#include <cstdint>
#include <string>

#include "core/base/OutputSettings.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/save/SaveOptions.h"

namespace plaxon {

class GeneratorBase;
class Image;
struct AnimationPlan;

// A save beyond this many bytes is confirmed first: the desktop program asks, the command
// line wants --force.
inline constexpr std::int64_t kLargeAnimationBytes = std::int64_t{1} << 30;

// The most bytes the file of `plan` takes in practice, whatever its frames show: every frame's
// whole area at what noise costs, 1.4 bytes a pixel in a dithered GIF after LZW and 3 in a
// lossless WebP, plus the headers. Quick, from the plan alone: a save below it needs no
// confirming, and its frames are never sampled.
std::int64_t largestAnimationBytes(const AnimationPlan& plan);

// The bytes the animation's file is expected to take, for "expected file size" before a save
// and for the size a save is confirmed beyond. Its first frames are drawn (cut with `mask`, as
// a save cuts them) and encoded by `output`'s own writer into a scratch file that is removed
// again: the first frame alone, then the first three; the growth from the one to the three
// gives what a later frame adds, which is counted for every frame of the plan. An animation of
// three frames or fewer is written whole, so its size is exact, as is that of the one picture
// of CSS motion. Costs about four frames of a
// save; a 600 × 400 animation takes well under a second. Errors: the scratch file cannot be
// written (its reason), or the frames cannot be encoded.
Result<std::int64_t> estimateAnimationSize(const OutputSettings& output, const AnimationPlan& plan,
                                           FrameSource& frames, const Image* mask);

// The same for the animation `generator` would save now with its output settings, prepared on
// a copy so that `generator` stays as it is; preparing may decode the Dynamic Picture's
// picture, which `keepGoing` may stop.
Result<std::int64_t> estimateAnimationSize(const GeneratorBase& generator,
                                           const KeepGoing& keepGoing = {});

// The expected bytes of a save that needs confirming (its expected size beyond
// kLargeAnimationBytes), or 0 when it needs none. `expected` is asked only when the noise bound
// (largestAnimationBytes) passes the limit; should it fail, the bound stands in for it.
std::int64_t bytesToConfirm(const AnimationPlan& plan, const ExpectedBytes& expected);

// A byte count as people read it: "830 kB", "12 MB", "1.4 GB" (powers of 1000).
std::string byteSizeText(std::int64_t bytes);

}  // namespace plaxon
