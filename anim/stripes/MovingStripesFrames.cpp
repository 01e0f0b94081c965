#include "anim/stripes/MovingStripesFrames.h"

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
    // Cycle after cycle until the lines have left the frame. Stopping at the first line that
    // cannot reach it, rather than at the end of its cycle, leaves the same pixels.
    while (line.reachesFrame()) {
        for (const StripeBand& band : bands_) {
            for (int j = 1; j <= band.lines; ++j) {
                if (!line.reachesFrame())
                    return;
                canvas.setPen(band.lineColor(j));
                canvas.drawLine(line.start(), line.end());
                line.advance();
            }
        }
    }
}

}  // namespace plaxon
