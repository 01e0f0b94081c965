#pragma once

#include "core/image/Canvas.h"

namespace plaxon {

// The path of unit steps that runs clockwise around a frame, just outside its edges. The
// rotating stripes draw their lines from the frame's centre to its points.
class RimPath {
public:
    RimPath(int width, int height);

    // Frame centre, in pixels from the top-left corner.
    Point centre() const { return centre_; }
    // Radius of the circle that encloses the frame.
    int radius() const { return radius_; }
    // Length of one step along the rim, a little above 1.
    double stepLength() const { return stepLength_; }
    // Steps of one turn from the start point.
    int turnSteps() const { return turnSteps_; }

    // Where the path starts: straight right of the centre, relative to it.
    Point start() const { return {radius_ + 1, 0}; }
    // The point one step further clockwise from `point` (relative to the centre).
    Point next(Point point) const;

private:
    Point centre_;
    int radius_ = 0;
    double stepLength_ = 0;
    int turnSteps_ = 0;
};

}  // namespace plaxon
