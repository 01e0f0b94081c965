#pragma once

#include "core/base/Color.h"

namespace plaxon {

// One band of a stripe cycle: a solid run of lines in `from`, or a gradient from `from`
// towards `to`.
struct StripeBand {
    Rgb from = kBlack;
    Rgb to = kBlack;
    int lines = 0;
    bool gradient = false;

    static StripeBand solid(Rgb color, int lines) { return {color, color, lines, false}; }
    static StripeBand blend(Rgb from, Rgb to, int lines) { return {from, to, lines, true}; }

    // Colour of line `line` (1 to lines) of the band. A gradient steps each channel by the
    // truncated (to - from) / lines, so its first line already differs from `from` and its last
    // reaches `to` only when the steps divide evenly.
    Rgb lineColor(int line) const;
};

}  // namespace plaxon
