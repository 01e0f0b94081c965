#include "core/anim/stripes/MovingStripesFrames.h"

#include <algorithm>

#include "core/anim/stripes/MovingStripesGeometry.h"

namespace plaxon {

MovingStripesFrames::MovingStripesFrames(const StripePattern& pattern, int directionClass,
                                         int angle, int period, int step)
    : bands_(pattern.cycleBands()),
      directionClass_(directionClass),
      angle_(angle),
      period_(period),
      step_(step) {}

void MovingStripesFrames::drawFrame(Canvas& canvas, int index) {
    drawPhase(canvas, period_ - index * step_);
}

std::optional<Point> MovingStripesFrames::pictureShift(int index) const {
    const int moved = index * step_;
    switch (directionClass_) {
        case 1:
            return Point{moved, 0};
        case 2:
            return Point{0, -moved};
        case 3:
            return Point{-moved, 0};
        default:
            return Point{0, moved};
    }
}

// The stripes cover the frame, cycle after cycle, so a frame at least a cycle across shows
// every line colour of the cycle. A cycle far wider than any frame is not listed.
std::vector<Rgb> MovingStripesFrames::shownColors() const {
    constexpr long long kMaxListedLines = 1 << 16;
    long long lines = 0;
    for (const StripeBand& band : bands_) {
        lines += band.lines;
    }
    if (lines > kMaxListedLines) {
        return {};
    }
    std::vector<Rgb> colors;
    for (const StripeBand& band : bands_) {
        for (int j = 1; j <= band.lines; ++j) {
            colors.push_back(band.lineColor(j));
        }
    }
    return colors;
}

void MovingStripesFrames::drawPhase(Canvas& canvas, int phase) const {
    StripeLine line(directionClass_, angle_, phase, canvas.width(), canvas.height());
    // Cycle after cycle until the lines have left the frame. Lines wholly outside it are
    // skipped unseen, and the drawing stops at the first line that cannot reach it rather than
    // at the end of its cycle: the same pixels, with work bounded by the frame for any stripe
    // width.
    while (line.reachesFrame()) {
        for (const StripeBand& band : bands_) {
            int j = 1;
            while (j <= band.lines) {
                if (!line.reachesFrame())
                    return;
                const int unseen = std::min(line.linesBeforeFrame(), band.lines - j + 1);
                if (unseen > 0) {
                    line.advance(unseen);
                    j += unseen;
                    continue;
                }
                canvas.setPen(band.lineColor(j));
                canvas.drawLine(line.start(), line.end());
                line.advance();
                ++j;
            }
        }
    }
}

}  // namespace plaxon
