#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/anim/AnimationPlan.h"
#include "core/base/Motion.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"

namespace plaxon {

class PendingFiles;

// Called with the frames done so far and the total; returning false stops the save.
using SaveProgress = std::function<bool(int done, int total)>;
// Shown each finished 24-bit frame once, in order, before it is reduced (frame dumps).
using FrameObserver = std::function<void(const Canvas& frame, int index)>;

// The bytes a save's file is expected to take, worked out when asked: a few of its frames are
// drawn and encoded (core/save/SizeEstimate.h), so a check asks only when the size matters.
using ExpectedBytes = std::function<Result<std::int64_t>()>;

// Shown the plan once its size is known and before anything is drawn, with its expected size;
// an error refuses the save with that message (a size the user did not confirm, no room for a
// frame dump).
using PlanCheck = std::function<Status(const AnimationPlan& plan, const ExpectedBytes& expected)>;

struct SaveOptions {
    SaveProgress progress;
    FrameObserver frameObserver;
    PlanCheck checkPlan;
    // Asked while work with no frame count runs (decoding the Dynamic Picture's picture);
    // returning false stops it and the save fails.
    KeepGoing keepGoing;
    // Where the new animation is left, not yet in place, when it belongs to a file set put in
    // place together; null puts it in place at once.
    PendingFiles* pending = nullptr;
};

// What a save wrote.
struct SaveSummary {
    int frames = 0;
    int delay = 0;
    int width = 0;
    int height = 0;
    int colors = 0;  // palette colours, not counting the reserved transparent entry
    std::optional<CssMotion> motion;  // a picture the page moves: how it moves
};

}  // namespace plaxon
