/*
 * Fits the stripe cycle to one turn of the rim and lists the resulting bands. compute() divides
 * the turn into whole cycles and hands the remainder out as per-band counters plus a spread ratio.
 * cycleBands() adds those counters to the band lengths, so it needs the same pattern that
 * compute() was given. ExtraLineSpacer turns the ratio into a yes or no for each cycle, which
 * selects the variant with one more line.
 */
#include "core/anim/stripes/RotatingStripesLayout.h"

#include <algorithm>
#include <limits>

namespace plaxon {

namespace {

enum class SpreadState { Solid, Background, Gradient };

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// A band's lines with its extra ones, held at the int range: a band that long is cut where
// the turn ends anyway.
int withExtra(int lines, int extra) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(lines) + extra,
                                                std::numeric_limits<int>::max()));
}

}  // namespace

// The pattern's cycle length must not be 0, and its stripe count must stay below kExtraGroups
// because it bounds the counter index.
RotatingStripesLayout RotatingStripesLayout::compute(const StripePattern& pattern, int turnSteps) {
    RotatingStripesLayout layout;
    layout.turnSteps = turnSteps;
    layout.cycleLength = pattern.cycleLength();
    layout.cycles = turnSteps / layout.cycleLength;
    layout.leftOver = turnSteps % layout.cycleLength;
    if (layout.cutsCycle()) {
        // One cycle per turn, cut to the turn: the animation turns once around.
        layout.leftOver = 0;
        // The ratio is infinite, so the spacer grants its extra line to the first cycle alone.
        layout.frameSpan = turnSteps + 1;
        layout.spreadRatio = std::numeric_limits<double>::infinity();
        return layout;
    }
    const int q = layout.cycles;
    // The longest cycle: its own lines, the even share of the remainder and the one spaced line. A
    // turn of 1035 steps with 100-line cycles has q = 10 and 35 left over, so the span is 100 + 3
    // + 1 = 104.
    layout.frameSpan = layout.cycleLength + layout.leftOver / q + 1;

    int r = layout.leftOver;
    int group = 0;
    SpreadState state = SpreadState::Solid;
    // One more line in a band costs q steps, one for each cycle. With 35 left over and q = 10, the
    // first solid, background and gradient bands each gain a line and 5 remain, a ratio of 2. The
    // solid state takes q on every visit, so the loop ends even when the other two take nothing.
    while (r > q) {
        switch (state) {
            case SpreadState::Solid:
                ++layout.solidExtra[at(group)];
                r -= q;
                state = SpreadState::Background;
                break;
            case SpreadState::Background:
                // Without background stripes the cycle has a single background band, and its extra
                // lines are kept under group 0.
                if (group == 0 || pattern.backgroundStripes) {
                    ++layout.backgroundExtra[at(group)];
                    r -= q;
                }
                state = SpreadState::Gradient;
                break;
            case SpreadState::Gradient:
                if (pattern.stripeDistance > 0) {
                    ++layout.gradientExtra[at(group)];
                    r -= q;
                }
                if (++group > pattern.stripeCount)
                    group = 0;
                state = SpreadState::Solid;
                break;
        }
    }
    layout.unspread = r;
    layout.spreadRatio = r == 0 ? std::numeric_limits<double>::infinity()
                                : static_cast<double>(q) / static_cast<double>(r);
    return layout;
}

std::vector<StripeBand> RotatingStripesLayout::cycleBands(const StripePattern& pattern,
                                                          bool extraLine) const {
    const int w = pattern.stripeWidth;
    const int d = pattern.stripeDistance;
    const int n = pattern.stripeCount;
    const Rgb bg = pattern.background;
    const int extra = extraLine ? 1 : 0;
    std::vector<StripeBand> bands;
    if (n <= 1) {
        bands = {StripeBand::solid(pattern.color(0), withExtra(w, solidExtra[0])),
                 StripeBand::blend(pattern.color(0), bg, withExtra(d, gradientExtra[0])),
                 StripeBand::solid(bg, withExtra(w, backgroundExtra[0])),
                 StripeBand::blend(bg, pattern.color(0), withExtra(d, extra))};
    } else if (pattern.backgroundStripes) {
        for (int i = 0; i < n; ++i) {
            bands.push_back(StripeBand::solid(pattern.color(i), withExtra(w, solidExtra[at(i)])));
            bands.push_back(
                StripeBand::blend(pattern.color(i), bg, withExtra(d, gradientExtra[at(i)])));
            bands.push_back(StripeBand::solid(bg, withExtra(w, backgroundExtra[at(i)])));
            bands.push_back(
                StripeBand::blend(bg, pattern.color(i + 1), withExtra(d, i == 0 ? extra : 0)));
        }
    } else {
        for (int i = 0; i < n; ++i) {
            bands.push_back(StripeBand::solid(pattern.color(i), withExtra(w, solidExtra[at(i)])));
            if (i + 1 < n) {
                bands.push_back(StripeBand::blend(pattern.color(i), pattern.color(i + 1),
                                                  withExtra(d, gradientExtra[at(i)])));
            }
        }
        bands.push_back(
            StripeBand::blend(pattern.color(n - 1), bg, withExtra(d, gradientExtra[at(n)])));
        bands.push_back(StripeBand::solid(bg, withExtra(w, backgroundExtra[0])));
        // With a distance of 0 this band exists only for the extra line, and a one-line gradient
        // lands exactly on the first stripe colour.
        bands.push_back(StripeBand::blend(bg, pattern.color(0), withExtra(d, extra)));
    }
    return bands;
}

bool ExtraLineSpacer::next() {
    // A ratio of 2 picks cycles 0, 2, 4 and so on: after cycle 0 the total is 2, which is not less
    // than 1 ahead of cycle 1 but is level with cycle 2.
    const bool extra = accumulated_ - cycle_ < 1;
    if (extra)
        accumulated_ += ratio_;
    ++cycle_;
    return extra;
}

}  // namespace plaxon
