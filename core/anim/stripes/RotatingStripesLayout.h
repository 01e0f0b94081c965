#pragma once

#include <array>
#include <vector>

#include "core/anim/stripes/StripeBand.h"
#include "core/anim/stripes/StripePattern.h"

namespace plaxon {

// How the stripe pattern is stretched so that a whole number of cycles fills one turn of the
// rim path: the left-over steps of a turn become extra lines in some bands of every cycle, and
// one more line is spaced over some of the cycles.
struct RotatingStripesLayout {
    static constexpr int kExtraGroups = 20;
    using ExtraCounts = std::array<int, kExtraGroups>;

    int turnSteps = 0;    // rim steps of one turn
    int cycleLength = 0;  // lines of one unstretched cycle
    int cycles = 0;       // whole cycles in a turn; 0 when one cycle is longer than the turn
    int leftOver = 0;     // steps of the turn the whole cycles leave
    int unspread = 0;     // left-over steps not taken up by the extra counters
    int frameSpan = 0;    // rim steps the animation turns before it repeats
    ExtraCounts solidExtra{};
    ExtraCounts backgroundExtra{};
    ExtraCounts gradientExtra{};
    double spreadRatio = 0;  // cycles per extra line; infinite when nothing is left to spread

    static RotatingStripesLayout compute(const StripePattern& pattern, int turnSteps);

    // Whether a cycle is longer than the turn, so that a single cycle, cut to the turn, is
    // drawn per turn.
    bool cutsCycle() const { return cycles == 0; }

    // The bands of one cycle with the extra lines applied; `extraLine` lengthens the cycle's
    // closing gradient by one line.
    std::vector<StripeBand> cycleBands(const StripePattern& pattern, bool extraLine) const;
};

// Decides, cycle after cycle, which cycles get the extra line: the first one, then one every
// spread ratio cycles.
class ExtraLineSpacer {
public:
    explicit ExtraLineSpacer(double spreadRatio) : ratio_(spreadRatio) {}

    bool next();

private:
    double ratio_;
    double accumulated_ = 0;
    int cycle_ = 0;
};

}  // namespace plaxon
