/*
 * Places the lines of a stripe pattern that moves across a frame and works out the tile size over
 * which the pattern repeats. An angle is brought into range and sorted into one of four direction
 * classes, and the later arithmetic branches on that class. A StripeLine starts at or before the
 * edge it enters from, is moved on with advance() and is tested with linesBeforeFrame() and
 * reachesFrame(). These rely on the class fixed at construction, so it must match the angle passed
 * with it.
 */
#include "core/anim/stripes/MovingStripesGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace plaxon {

namespace {

// The stripe drawing converts degrees with pi taken as 3.1415926535, the tile with 3.14159;
// the documented frames and tile sizes depend on these exact factors.
constexpr double kDrawRadiansPerDegree = 0.017453292519444445;
constexpr double kTileRadiansPerDegree = 0.01745327777777778;
constexpr int kEdgeMargin = 5;

// Truncates toward zero, saturating where a value leaves the int range.
int truncated(double value) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // The negated test also catches NaN, which compares false with everything and has no defined
    // cast to int; it comes out as the int minimum.
    if (!(value > kLow))
        return std::numeric_limits<int>::min();
    if (!(value < kHigh))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int tiledSide(int cycleLength, int degrees) {
    // Callers pass 45 to 89 degrees. A 40-line cycle at 60 degrees gives 40 * 1.732 + 2 = 71.28,
    // so 71.
    return truncated(cycleLength * std::tan(degrees * kTileRadiansPerDegree) + 2);
}

}  // namespace

int movingDirectionClass(int angle) {
    // Expects a normalised angle: -90 would land here, although its normalised form 270 belongs to
    // class 4.
    if (angle <= 45 || angle >= 315)
        return 1;
    if (angle <= 134)
        return 2;
    if (angle <= 225)
        return 3;
    return 4;
}

int normalizedStripeAngle(int angle) {
    // Same result as subtracting or adding 360 until the angle is in range.
    if (angle > 360)
        angle = (angle - 1) % 360 + 1;
    if (angle < 0) {
        // The remainder keeps the sign, so -450 gives -90 and then 270, while -360 gives 0 and
        // needs no addition.
        angle %= 360;
        if (angle < 0)
            angle += 360;
    }
    return angle;
}

StripeLine::StripeLine(int directionClass, int angle, int phase, int width, int height)
    : class_(directionClass), width_(width), height_(height) {
    const double t = std::tan((angle + 90) * kDrawRadiansPerDegree);
    const double w = width;
    const double h = height;
    const double p = phase;
    // In each class the end nearer the frame lies `phase` pixels before the entry edge, and the
    // slant pushes the other end further back. Classes 1 and 3 divide by t, whose size is about 1
    // or more there; classes 2 and 4 multiply by it, as it is below 1. Either way the slant stays
    // within about one frame side.
    switch (class_) {
        case 1:
            start_ = {truncated(t > 0 ? -p - h / t : -p), height + 1};
            end_ = {truncated(t > 0 ? -p : h / t - p), -1};
            break;
        case 2:
            start_ = {width + 1, truncated(t > 0 ? p + h : p + h - w * t)};
            end_ = {-1, truncated(t > 0 ? w * t + p + h : p + h)};
            break;
        case 3:
            start_ = {truncated(t > 0 ? p + w + h / t : p + w), -1};
            end_ = {truncated(t > 0 ? p + w : p + w - h / t), height + 1};
            break;
        default:
            start_ = {-1, truncated(t > 0 ? -p : w * t - p)};
            end_ = {width + 1, truncated(t > 0 ? -p - w * t : -p)};
            break;
    }
}

void StripeLine::advance(int count) {
    switch (class_) {
        case 1:
            start_.x += count;
            end_.x += count;
            break;
        case 2:
            start_.y -= count;
            end_.y -= count;
            break;
        case 3:
            start_.x -= count;
            end_.x -= count;
            break;
        default:
            start_.y += count;
            end_.y += count;
            break;
    }
}

int StripeLine::linesBeforeFrame() const {
    // The leading end decides. With the larger x at -10, ten lines lie at -10 to -1, and
    // advance(10) brings this one to column 0. The wide type keeps negating the int minimum from
    // overflowing.
    long long before = 0;
    switch (class_) {
        case 1:
            before = -static_cast<long long>(std::max(start_.x, end_.x));
            break;
        case 2:
            before = static_cast<long long>(std::min(start_.y, end_.y)) - height_ + 1;
            break;
        case 3:
            before = static_cast<long long>(std::min(start_.x, end_.x)) - width_ + 1;
            break;
        default:
            before = -static_cast<long long>(std::max(start_.y, end_.y));
            break;
    }
    return static_cast<int>(std::clamp<long long>(before, 0, std::numeric_limits<int>::max()));
}

bool StripeLine::reachesFrame() const {
    // The trailing end decides: motion goes one way, so once both ends are past the exit edge and
    // its margin, no later line can come back.
    switch (class_) {
        case 1:
            return start_.x < width_ + kEdgeMargin || end_.x < width_ + kEdgeMargin;
        case 2:
            return start_.y > -kEdgeMargin || end_.y > -kEdgeMargin;
        case 3:
            return start_.x > -kEdgeMargin || end_.x > -kEdgeMargin;
        default:
            return start_.y < height_ + kEdgeMargin || end_.y < height_ + kEdgeMargin;
    }
}

StripeTile movingStripeTile(int cycleLength, int angle) {
    angle = normalizedStripeAngle(angle);
    // Left at 360, the angle would miss the test for 0 below and ask for the tangent of 90
    // degrees, giving a huge height.
    if (angle == 360)
        angle = 0;
    StripeTile tile;
    tile.directionClass = movingDirectionClass(angle);
    const int twice = 2 * cycleLength;
    switch (tile.directionClass) {
        case 1:
            tile.width = twice;
            tile.height =
                angle == 0 ? 10 : tiledSide(cycleLength, angle >= 315 ? angle - 270 : 90 - angle);
            break;
        case 2:
            tile.height = twice;
            tile.width = angle == 90 ? 10 : tiledSide(cycleLength, 90 - std::abs(90 - angle));
            break;
        case 3:
            tile.width = twice;
            tile.height = angle == 180 ? 10 : tiledSide(cycleLength, 90 - std::abs(180 - angle));
            break;
        default:
            tile.height = twice;
            tile.width = angle == 270 ? 10 : tiledSide(cycleLength, 90 - std::abs(270 - angle));
            break;
    }
    return tile;
}

}  // namespace plaxon
