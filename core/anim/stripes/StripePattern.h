#pragma once

#include <array>
#include <vector>

#include "core/anim/stripes/StripeBand.h"
#include "core/base/Color.h"

namespace plaxon {

inline constexpr int kMaxStripeColors = 5;

// The stripe settings both stripe animations share: which colours, how wide, and whether
// background stripes separate the colours.
struct StripePattern {
    int stripeCount = 1;
    int stripeWidth = 5;
    int stripeDistance = 5;  // lines of each gradient
    Rgb background = kBlack;
    std::array<Rgb, kMaxStripeColors> colors{};
    bool backgroundStripes = false;

    // Stripe colour `index` counted from 0, wrapping after the last colour in use.
    Rgb color(int index) const;

    // Lines of one cycle of the pattern. Absurdly wide stripes saturate instead of overflowing.
    int cycleLength() const;

    // The bands of one cycle in drawing order, starting with the first colour.
    std::vector<StripeBand> cycleBands() const;
};

}  // namespace plaxon
