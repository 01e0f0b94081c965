#include "core/anim/stripes/StripeBand.h"

namespace plaxon {

namespace {

std::uint8_t gradientChannel(int from, int to, int lines, int line) {
    const int step = (to - from) / lines;
    // |line * step| never exceeds |to - from|, so the value stays within one byte.
    return static_cast<std::uint8_t>(from + line * step);
}

}  // namespace

Rgb StripeBand::lineColor(int line) const {
    if (!gradient || lines <= 0)
        return from;
    return makeRgb(gradientChannel(redOf(from), redOf(to), lines, line),
                   gradientChannel(greenOf(from), greenOf(to), lines, line),
                   gradientChannel(blueOf(from), blueOf(to), lines, line));
}

}  // namespace plaxon
