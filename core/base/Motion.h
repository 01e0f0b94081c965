#pragma once

#include <string_view>
#include <vector>

#include "core/base/Geometry.h"

namespace plaxon {

// How an animation reaches the page: every frame in one animation file, or, for the kinds
// whose frames are one picture moved, that picture moved by the page's CSS.
enum class Motion { Frames, Css };

// How CSS motion goes from one frame's offset to the next: a jump at each frame's start time,
// as the animation file shows it, or a continuous slide.
enum class MotionTiming { Steps, Smooth };

constexpr std::string_view motionName(Motion motion) {
    return motion == Motion::Css ? "css" : "frames";
}

constexpr std::string_view timingName(MotionTiming timing) {
    return timing == MotionTiming::Smooth ? "smooth" : "steps";
}

// One picture and the offsets the page moves it through: frame k of the animation shows the
// picture tiled from `offsets[k]` (right and down of the table's top-left corner).
struct CssMotion {
    std::string_view extension;  // the picture's file: ".gif", ".png" or ".webp"
    int width = 0;
    int height = 0;
    int frameMilliseconds = 100;  // how long each frame shows
    std::vector<Point> offsets;   // each within the picture
    // Where the picture has moved to when the loop comes back to frame 0, counted on from the
    // last offset without wrapping: the end of a smooth slide.
    Point loopEnd;
    MotionTiming timing = MotionTiming::Steps;
};

}  // namespace plaxon
