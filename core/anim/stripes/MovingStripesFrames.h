#pragma once

#include <optional>
#include <vector>

#include "core/anim/AnimationPlan.h"
#include "core/anim/stripes/StripeBand.h"
#include "core/anim/stripes/StripePattern.h"

namespace plaxon {

// The frames of the moving stripes: frame k shows the pattern at phase period - k × step, so
// each frame moves the stripes one step in the direction of the angle.
class MovingStripesFrames : public FrameSource {
public:
    MovingStripesFrames(const StripePattern& pattern, int directionClass, int angle, int period,
                        int step);

    void drawFrame(Canvas& canvas, int index) override;
    std::vector<Rgb> shownColors() const override;
    // Each frame moves the stripes one step further; whether that is the first frame moved
    // cyclically depends on the frame's size tiling the pattern, which the caller checks.
    std::optional<Point> pictureShift(int index) const override;

    // Draws the stripes over the whole canvas, the first cycle starting `phase` pixels behind
    // the edge they enter from.
    void drawPhase(Canvas& canvas, int phase) const;

private:
    std::vector<StripeBand> bands_;
    int directionClass_;
    int angle_;
    int period_;
    int step_;
};

}  // namespace plaxon
