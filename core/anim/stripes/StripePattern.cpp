/*
 * Turns the stripe settings into the bands of one cycle and their total length. cycleLength()
 * computes by formula what the bands of cycleBands() add up to, so a change to the band order or
 * number in one must be matched in the other.
 */
#include "core/anim/stripes/StripePattern.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plaxon {

namespace {

// Leaves room for the margin and doubling that callers add to a cycle length.
constexpr std::int64_t kMaxCycleLength = std::numeric_limits<int>::max() / 4;

}  // namespace

Rgb StripePattern::color(int index) const {
    // The clamp keeps the divisor above 0 and the result inside the array. The index itself must
    // not be negative, since the remainder would be too.
    const int count = std::clamp(stripeCount, 1, kMaxStripeColors);
    return colors[static_cast<std::size_t>(index % count)];
}

int StripePattern::cycleLength() const {
    // With width 5, distance 5 and three colours, a cycle is 4 * 10 = 40 lines, or 2 * 3 * 10 = 60
    // with background stripes. The sum is 64-bit because two large ints could overflow.
    const std::int64_t band = std::int64_t{stripeWidth} + stripeDistance;
    std::int64_t length = 0;
    if (stripeCount <= 1) {
        length = 2 * band;
    } else if (backgroundStripes) {
        length = 2 * std::int64_t{stripeCount} * band;
    } else {
        length = (std::int64_t{stripeCount} + 1) * band;
    }
    return static_cast<int>(std::min(length, kMaxCycleLength));
}

std::vector<StripeBand> StripePattern::cycleBands() const {
    const int w = stripeWidth;
    const int d = stripeDistance;
    std::vector<StripeBand> bands;
    if (stripeCount <= 1) {
        bands = {StripeBand::solid(color(0), w), StripeBand::blend(color(0), background, d),
                 StripeBand::solid(background, w), StripeBand::blend(background, color(0), d)};
    } else if (backgroundStripes) {
        for (int i = 0; i < stripeCount; ++i) {
            bands.push_back(StripeBand::solid(color(i), w));
            bands.push_back(StripeBand::blend(color(i), background, d));
            bands.push_back(StripeBand::solid(background, w));
            // The index wraps, so the last background band fades into the first colour and the
            // cycle closes.
            bands.push_back(StripeBand::blend(background, color(i + 1), d));
        }
    } else {
        for (int i = 0; i < stripeCount; ++i) {
            bands.push_back(StripeBand::solid(color(i), w));
            if (i + 1 < stripeCount)
                bands.push_back(StripeBand::blend(color(i), color(i + 1), d));
        }
        const Rgb last = color(stripeCount - 1);
        bands.push_back(StripeBand::blend(last, background, d));
        bands.push_back(StripeBand::solid(background, w));
        bands.push_back(StripeBand::blend(background, color(0), d));
    }
    return bands;
}

}  // namespace plaxon
