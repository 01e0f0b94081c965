#pragma once

namespace plaxon {

// The view's number of its active generator. The type chooser numbers its list in another
// order; the two are never mixed.
enum class AnimationKind {
    None = 0,
    MovingStripes = 1,
    RotatingStripes = 2,
    FlowingClouds = 3,
    DynamicPicture = 4,
    BlinkingClouds = 5,
};

inline constexpr int kAnimationKindCount = 6;

}  // namespace plaxon
