#pragma once

#include <array>

#include "core/anim/clouds/CloudRandom.h"
#include "core/base/Color.h"

namespace plaxon {

// The colour of a blinking cloud `age` frames into its change from `first` to `second`, which
// takes `shift` frames.
Rgb blinkColor(Rgb first, Rgb second, int age, int shift);

struct CloudColors {
    Rgb first = 0;
    Rgb second = 0;
};

// Draws a cloud's two colours from the first `count` (1..5) of `palette`. With two or more
// colours the second always differs from the first; with one, both are the same.
CloudColors chooseCloudColors(CloudRandom& random, const std::array<Rgb, 5>& palette, int count);

}  // namespace plaxon
