#pragma once

#include <vector>

#include "core/anim/AnimationPlan.h"
#include "core/anim/stripes/RimPath.h"
#include "core/anim/stripes/RotatingStripesLayout.h"
#include "core/anim/stripes/StripeTiming.h"

namespace plaxon {

// The frames of the rotating stripes, with the working values of one save: wedges of
// 2-pixel lines from the centre to the rim path, turned clockwise by `timing().step` rim steps
// from one frame to the next.
class RotatingStripesFrames : public FrameSource {
public:
    RotatingStripesFrames(const StripePattern& pattern, int width, int height, int speed);

    const RimPath& rim() const { return rim_; }
    const RotatingStripesLayout& layout() const { return layout_; }
    const StripeTiming& timing() const { return timing_; }

    void drawFrame(Canvas& canvas, int index) override;
    std::vector<Rgb> shownColors() const override;

private:
    // Calls `line` with the colour of each line of a frame, in drawing order.
    template <class Line>
    void forEachLine(Line&& line) const;

    // Rim point i steps after the start; the path is walked once and kept, since every
    // frame and both passes of a save walk it again.
    Point rimPoint(long long i);

    RimPath rim_;
    RotatingStripesLayout layout_;
    StripeTiming timing_;
    std::vector<StripeBand> plainCycle_;
    std::vector<StripeBand> extraLineCycle_;
    std::vector<Point> path_;
};

}  // namespace plaxon
