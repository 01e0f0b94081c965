#include "core/anim/clouds/CloudWork.h"

#include <algorithm>
#include <string>

#include "core/anim/clouds/CloudShape.h"

namespace plaxon {

namespace {

// About ten seconds of drawing.
constexpr double kMaxCloudWork = 4e9;
// What a line costs beyond its pixels: setting it up and clipping it.
constexpr double kLineOverhead = 16;

}  // namespace

double cloudDrawWork(int size, int bumps, int gradient, int canvasWidth, int canvasHeight) {
    const double rays = 360.0 / angularStep(size, bumps) + 1;
    const double reach = std::min(static_cast<double>(size) + bumps,
                                  static_cast<double>(canvasWidth) + canvasHeight);
    // A 2-pixel body line, then one 3-pixel stroke per pixel of the edge.
    const double perRay = kLineOverhead + 2 * reach + (kLineOverhead + 3) * std::max(gradient, 0);
    return rays * perRay;
}

Status checkCloudWork(double draws, double perDraw) {
    if (draws * perDraw > kMaxCloudWork) {
        return requestError("The clouds would take too long to draw (" +
                            std::to_string(static_cast<std::int64_t>(draws)) +
                            " clouds): use fewer, smaller or shorter-lived clouds");
    }
    return Status::ok();
}

}  // namespace plaxon
