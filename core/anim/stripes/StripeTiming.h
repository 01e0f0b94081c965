#pragma once

namespace plaxon {

inline constexpr int kMaxStripeFrames = 500;
inline constexpr int kMinStripeSpeed = 3;

// Speed, step, delay and frame count of a stripe animation's save.
struct StripeTiming {
    int speed = 0;       // the speed after raising it to the minimum; the save stores it back
    int step = 0;        // pixels (or rim steps) moved per frame
    int delay = 0;       // hundredths of a second per frame
    int frameCount = 0;  // frames covering `span` lines, at most kMaxStripeFrames

    // `stepBound` / 3 caps the step so that a cycle takes at least three frames; `span` is the
    // distance the animation covers before it repeats.
    static StripeTiming compute(int speed, int stepBound, int span);
};

}  // namespace plaxon
