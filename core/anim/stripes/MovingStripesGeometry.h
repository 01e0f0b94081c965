#pragma once

#include "core/image/Canvas.h"

namespace plaxon {

// Angles of motion grouped by the frame edge the stripes enter from: 1 moving right (up to 45
// and from 315), 2 up (46 to 134), 3 left (135 to 225), 4 down (226 to 314).
int movingDirectionClass(int angle);

// Brings an angle into 0 to 360; 360 itself stays 360.
int normalizedStripeAngle(int angle);

// One stripe line across the whole frame and the move to the next line of the pattern.
class StripeLine {
public:
    // The first line of the pattern drawn at `phase`, for a frame of width × height.
    StripeLine(int directionClass, int angle, int phase, int width, int height);

    Point start() const { return start_; }
    Point end() const { return end_; }

    // Moves both end points `count` pixels in the direction of motion.
    void advance(int count = 1);
    // How many lines, this one included, lie wholly before the frame's entry edge.
    int linesBeforeFrame() const;
    // Whether this or a later line can still reach the frame (with a margin of a few pixels).
    bool reachesFrame() const;

private:
    int class_;
    int width_;
    int height_;
    Point start_;
    Point end_;
};

// A frame size over which the stripe pattern repeats.
struct StripeTile {
    int width = 0;
    int height = 0;
    int directionClass = 0;
};

// Tile size for a cycle of `cycleLength` lines at `angle`. The angle is normalised first, and
// 360 tiles like 0.
StripeTile movingStripeTile(int cycleLength, int angle);

}  // namespace plaxon
