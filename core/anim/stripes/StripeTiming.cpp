#include "core/anim/stripes/StripeTiming.h"

#include <algorithm>

namespace plaxon {

StripeTiming StripeTiming::compute(int speed, int stepBound, int span) {
    StripeTiming timing;
    timing.speed = std::max(speed, kMinStripeSpeed);
    timing.step = std::max(std::min(timing.speed / 8, stepBound / 3), 1);
    // The step never exceeds speed / 8 unless it is 1, so speed / step is at least 3.
    timing.delay = 100 / (timing.speed / timing.step);
    timing.frameCount = std::min(span / timing.step, kMaxStripeFrames);
    return timing;
}

}  // namespace plaxon
