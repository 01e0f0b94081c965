#pragma once

#include <optional>

#include "core/anim/AnimationPlan.h"
#include "core/base/Status.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"

namespace plaxon {

// How a picture slides so that the animation loops.
enum class ScrollClass { Right, Up, Left, Down, General };

struct ScrollPlan {
    int angle = 0;     // normalised, 0 to 360
    int quadrant = 0;  // angle / 90
    int step = 1;      // d, pixels per frame
    ScrollClass direction = ScrollClass::Right;
    double dx = 0;  // motion per frame
    double dy = 0;
    int frames = 0;  // J
    int wraps = 0;   // k of the general case, 0 otherwise
    bool moveRight = false;
    bool moveLeft = false;
    bool moveUp = false;
    bool moveDown = false;
    int width = 0;
    int height = 0;

    // Horizontal shift P (to the right) and vertical shift O (downwards) of frame `i`.
    int shiftRight(int i) const;
    int shiftDown(int i) const;
};

ScrollPlan computeScrollPlan(int width, int height, int angle, int speed);

// The animation of `source` sliding in the direction of `angle` at `speed`, delay 10: every
// frame is the source moved cyclically. `frameMask` (the size of `source`, black where cut
// away) cuts every frame; without it the frames are not cut.
Result<AnimationJob> scrollingAnimation(Canvas source, int angle, int speed,
                                        std::optional<Image> frameMask);

}  // namespace plaxon
