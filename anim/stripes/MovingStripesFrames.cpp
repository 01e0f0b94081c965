#include "anim/stripes/MovingStripesFrames.h"

#include <algorithm>

#include "anim/stripes/MovingStripesGeometry.h"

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
