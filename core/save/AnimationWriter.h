#pragma once

#include <memory>
#include <optional>

#include "core/anim/AnimationPlan.h"
#include "core/base/Motion.h"
#include "core/base/Status.h"
#include "core/files/AtomicFile.h"

namespace plaxon {

class FrameFeed;
struct OutputSettings;

// An animation encoded into its new file, not yet in place.
struct WrittenAnimation {
    AtomicFile file;
    int colors = 0;  // palette colours, not counting the reserved transparent entry; 0 without
    std::optional<CssMotion> motion;  // a picture the page moves: how it moves
};

// One file format's encoder of whole animations. The save pipeline above it checks the plan,
// feeds the frames (drawing, progress, stops) and puts the file in place; a writer knows only
// its format's limits and how to encode the frames it is fed.
class AnimationWriter {
public:
    virtual ~AnimationWriter();

    // The delay each frame is written with for a plan's `delay`, within what the format holds.
    virtual int frameDelay(int delay) const = 0;
    // Whatever the format refuses of `plan` written as `frameCount` frames of `delay`; the
    // shared limits (core/base/SaveLimits.h) in the order this format has always checked them.
    virtual Status checkPlan(const AnimationPlan& plan, int frameCount, int delay) const = 0;
    // Draws the frames through `feed` and encodes them into a file beside its path.
    virtual Result<WrittenAnimation> write(FrameFeed& feed) = 0;

protected:
    AnimationWriter() = default;
    AnimationWriter(const AnimationWriter&) = default;
    AnimationWriter& operator=(const AnimationWriter&) = default;
};

// The writer of `output`'s format: the one place a save chooses it.
std::unique_ptr<AnimationWriter> writerFor(const OutputSettings& output);

}  // namespace plaxon
