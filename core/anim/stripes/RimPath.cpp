#include "core/anim/stripes/RimPath.h"

#include <cmath>

namespace plaxon {

namespace {

// The rim takes pi as 3.14159 for its degree round trip; the turn lengths depend on it.
constexpr double kDegreesPerRadian = 180 / 3.14159;
constexpr double kRadiansPerDegree = 3.14159 / 180;

}  // namespace

RimPath::RimPath(int width, int height) : centre_{width / 2, height / 2} {
    const double w = width;
    const double h = height;
    radius_ = 2 - static_cast<int>(-0.5 * std::sqrt(w * w + h * h));
    stepLength_ = radius_ * std::tan(std::asin(1.0 / radius_));

    // A turn ends when the path, having been above the centre, reaches its level again.
    Point point = start();
    bool wasAbove = false;
    do {
        point = next(point);
        ++turnSteps_;
        wasAbove = wasAbove || point.y < 0;
    } while (!wasAbove || point.y < 0);
}

Point RimPath::next(Point point) const {
    const double x = point.x;
    const double y = point.y;
    const double radians =
        std::atan2(std::fabs(y), std::fabs(x)) * kDegreesPerRadian * kRadiansPerDegree;
    const int g = stepLength_ * std::sin(radians) > 0.5 ? 1 : 0;
    const int h = stepLength_ * std::cos(radians) > 0.5 ? 1 : 0;
    point.x += point.y >= 0 ? -g : g;
    point.y += point.x >= 0 ? h : -h;
    return point;
}

}  // namespace plaxon
