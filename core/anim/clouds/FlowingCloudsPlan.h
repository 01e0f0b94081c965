#pragma once

#include <vector>

#include "core/anim/clouds/CloudMargins.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/base/Status.h"

namespace plaxon {

// The fields of a flowing clouds animation that decide its cloud picture.
struct FlowingCloudsFields {
    int width = 200;
    int height = 200;
    int colorCount = 1;
    int cloudSize = 20;
    int cloudBumps = 10;
    int cloudGradient = 10;
    int cloudSqueeze = 20;
    int cloudDistance = 30;
};

// One cloud of the picture, in drawing order.
struct GridCloud {
    int x = 0;
    int y = 0;
    int radiusTable = 0;  // index of the cloud's outline among the save's tables
    int color = 0;        // 0..4: which cloud colour it takes
    bool operator==(const GridCloud&) const = default;
};

// The picture of one save.
struct FlowingCloudsPlan {
    CloudMargins margins;
    // Fields as the save stores them back: distance at least 1, an empty cloud given size 1,
    // the cloud fields capped at 1000.
    int cloudDistance = 0;
    int cloudSize = 0;
    int cloudBumps = 0;
    int cloudGradient = 0;
    int cloudSqueeze = 0;
    int columns = 0;
    int rows = 0;
    int pitchX = 0;
    int pitchY = 0;
    // Two passes over the grid in a checkerboard: the second draws over the first.
    std::vector<GridCloud> clouds;
};

FlowingCloudsPlan planFlowingClouds(const FlowingCloudsFields& fields);

// Refuses a picture whose clouds would keep the save drawing for minutes (a huge canvas
// crowded with large clouds), before any of them is made.
Status checkFlowingCloudsWork(const FlowingCloudsFields& fields);

}  // namespace plaxon
