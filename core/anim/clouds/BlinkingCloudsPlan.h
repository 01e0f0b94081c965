#pragma once

#include "core/anim/clouds/CloudMargins.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/base/Status.h"

namespace plaxon {

// The fields of a blinking clouds animation that decide its counts.
struct BlinkingCloudsFields {
    int width = 200;
    int height = 200;
    int cloudSize = 10;
    int cloudBumps = 10;
    int cloudSqueeze = 10;
    int cloudsPerSecond = 10;
    int animationLength = 10;
};

// The counts of one save. Clouds base to cloudCount - 1 blink; the others never change.
struct BlinkingCloudsPlan {
    CloudMargins margins;
    // The cloud fields after the save's fixes (size raised from an empty cloud, caps at 1000)
    // and the animation length after it was fitted to the cloud count: all stored back.
    int cloudSize = 0;
    int cloudBumps = 0;
    int cloudSqueeze = 0;
    int animationLength = 0;
    int cloudCount = 0;
    int frameCount = 0;
    int base = 0;
    double rate = 0.0;  // clouds that start to change per frame
};

// Fails only when the fields ask for more clouds than memory can reasonably hold.
Result<BlinkingCloudsPlan> planBlinkingClouds(const BlinkingCloudsFields& fields);

// Refuses a plan of more frames than an animation may have, or whose cloud draws (the first
// picture, then every blinking cloud redrawn at each step of its colour shift, in and out)
// would keep the save drawing for minutes.
Status checkBlinkingCloudsWork(const BlinkingCloudsPlan& plan, int width, int height,
                               int colorShift);

}  // namespace plaxon
