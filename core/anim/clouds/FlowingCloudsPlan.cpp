#include "core/anim/clouds/FlowingCloudsPlan.h"

#include <algorithm>

#include "core/anim/clouds/CloudShape.h"
#include "core/anim/clouds/CloudWork.h"

namespace plaxon {

namespace {

// The cloud colour (0..4) of a cloud in `row`, by pass and number of colours: the grid is a
// checkerboard of the two passes, and more colours alternate or cycle by row.
int gridColor(int colorCount, bool secondPass, int row) {
    const bool odd = row % 2 == 1;
    switch (colorCount) {
        case 2:
            return secondPass ? 0 : 1;
        case 3:
            return odd ? (secondPass ? 1 : 2) : 0;
        case 4:
            return (secondPass ? 0 : 2) + (odd ? 1 : 0);
        case 5:
            return secondPass ? row % 3 : (odd ? 4 : 3);
        default:
            return 0;
    }
}

struct Grid {
    int columns = 0;
    int rows = 0;
};

Grid cloudGrid(const FlowingCloudsFields& fields, int distance) {
    const long long columnSpan = static_cast<long long>(distance) + fields.cloudSqueeze;
    return {static_cast<int>(std::max(fields.width / columnSpan, 1LL)),
            std::max(fields.height / distance, 1)};
}

}  // namespace

FlowingCloudsPlan planFlowingClouds(const FlowingCloudsFields& fields) {
    FlowingCloudsPlan plan;
    plan.margins = cloudMargins(fields.cloudSize, fields.cloudBumps, fields.cloudSqueeze);
    plan.cloudDistance = std::max(fields.cloudDistance, 1);

    const Grid grid = cloudGrid(fields, plan.cloudDistance);
    plan.columns = grid.columns;
    plan.rows = grid.rows;
    plan.pitchX = fields.width / plan.columns;
    plan.pitchY = fields.height / plan.rows;

    int size = fields.cloudSize;
    if (static_cast<long long>(size) + fields.cloudBumps == 0) {
        size = 1;
    }
    plan.cloudSize = std::min(size, kCloudCap);
    plan.cloudBumps = std::min(fields.cloudBumps, kCloudCap);
    plan.cloudGradient = std::min(fields.cloudGradient, kCloudCap);
    plan.cloudSqueeze = std::min(fields.cloudSqueeze, kCloudCap);

    const int colorCount = std::clamp(fields.colorCount, 1, 5);
    plan.clouds.reserve(static_cast<std::size_t>(plan.columns) *
                        static_cast<std::size_t>(plan.rows));
    for (const bool secondPass : {false, true}) {
        int table = secondPass ? 1 : 0;
        for (int c = 0; c < plan.columns; ++c) {
            for (int r = 0; r < plan.rows; ++r) {
                if (((c + r) % 2 == 1) != secondPass) {
                    continue;
                }
                plan.clouds.push_back({plan.margins.horizontal + c * plan.pitchX,
                                       plan.margins.vertical + r * plan.pitchY, table,
                                       gridColor(colorCount, secondPass, r)});
                table += 2;
            }
        }
    }
    return plan;
}

Status checkFlowingCloudsWork(const FlowingCloudsFields& fields) {
    const Grid grid = cloudGrid(fields, std::max(fields.cloudDistance, 1));
    const int size = static_cast<long long>(fields.cloudSize) + fields.cloudBumps == 0
                         ? 1
                         : std::min(fields.cloudSize, kCloudCap);
    const double perCloud =
        cloudDrawWork(size, std::min(fields.cloudBumps, kCloudCap),
                      std::min(fields.cloudGradient, kCloudCap), fields.width, fields.height);
    return checkCloudWork(static_cast<double>(grid.columns) * grid.rows, perCloud);
}

}  // namespace plaxon
