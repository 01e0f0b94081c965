/*
 * Makes a looping animation by sliding one picture cyclically. scrollingAnimation() has
 * computeScrollPlan() turn angle and speed into a motion per frame and a frame count, then gives
 * plan and picture to a ScrollingSource. That source derives each frame's shift from the index
 * alone, so no frame depends on the one before.
 */
#include "core/anim/ScrollingFrames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace plaxon {

namespace {

constexpr double kRadiansPerDegree = 0.01745327777777778;  // 3.14159 / 180
constexpr int kScrollDelay = 10;

// 360 is kept as it is, while angles beyond the range wrap: 361 gives 1, 720 gives 360 and -90
// gives 270.
int normalizedAngle(int angle) {
    if (angle > 360) {
        return (angle - 361) % 360 + 1;
    }
    if (angle < 0) {
        return (angle % 360 + 360) % 360;
    }
    return angle;
}

// Frames of the source picture moved cyclically, each composed by four block copies.
class ScrollingSource : public FrameSource {
public:
    ScrollingSource(Canvas source, const ScrollPlan& plan)
        : source_(std::move(source)), plan_(plan) {}

    const Canvas& source() const { return source_; }

    void drawFrame(Canvas& canvas, int index) override {
        const int w = source_.width();
        const int h = source_.height();
        const auto [p, o] = cyclicShift(index).value_or(Point{});
        // With w = 100 and p = 30, columns 0 to 69 land at 30 and columns 70 to 99 wrap round to
        // 0; rows split the same way at h - o.
        canvas.copyFrom(source_, {0, 0, w - p, h - o}, {p, o});
        canvas.copyFrom(source_, {w - p, 0, w, h - o}, {0, o});
        canvas.copyFrom(source_, {0, h - o, w - p, h}, {p, 0});
        canvas.copyFrom(source_, {w - p, h - o, w, h}, {0, 0});
    }

    // A left or up move yields the full width or height at a whole turn, which the remainder makes
    // 0. The division needs a picture that is not empty, as scrollingAnimation() ensures.
    std::optional<Point> cyclicShift(int index) const override {
        return Point{plan_.shiftRight(index) % source_.width(),
                     plan_.shiftDown(index) % source_.height()};
    }

private:
    Canvas source_;
    ScrollPlan plan_;
};

}  // namespace

int ScrollPlan::shiftRight(int i) const {
    if (width <= 0) {
        return 0;
    }
    const auto hx = static_cast<long long>(i * dx);
    if (moveRight) {
        return static_cast<int>(hx % width);
    }
    if (moveLeft) {
        return static_cast<int>(width - hx % width);
    }
    return 0;
}

int ScrollPlan::shiftDown(int i) const {
    if (height <= 0) {
        return 0;
    }
    const auto vy = static_cast<long long>(i * dy);
    if (moveUp) {
        return static_cast<int>(height - vy % height);
    }
    if (moveDown) {
        return static_cast<int>(vy % height);
    }
    return 0;
}

ScrollPlan computeScrollPlan(int width, int height, int angle, int speed) {
    ScrollPlan plan;
    plan.width = width;
    plan.height = height;
    const int a = normalizedAngle(angle);
    plan.angle = a;
    plan.quadrant = a / 90;
    int r = a % 90;
    if (plan.quadrant == 1 || plan.quadrant == 3) {
        r = 90 - r;
    }
    // Speed 50 on 200 x 100 gives min(5, 25) + 1 = 6. The cap by the shorter side keeps the frame
    // count from reaching 0; the outer max catches negative speeds.
    plan.step = std::max(std::min(speed / 10, std::min(width, height) / 4) + 1, 1);
    const int d = plan.step;
    const double fw = width;
    const double fh = height;

    if (a < 5 || a > 355) {
        plan.direction = ScrollClass::Right;
        plan.moveRight = true;
        plan.dx = d;
        plan.frames = width / d;
    } else if (a > 85 && a < 95) {
        plan.direction = ScrollClass::Up;
        plan.moveUp = true;
        plan.dy = d;
        plan.frames = height / d;
    } else if (a > 175 && a < 185) {
        plan.direction = ScrollClass::Left;
        plan.moveLeft = true;
        plan.dx = d;
        plan.frames = width / d;
    } else if (a > 265 && a < 275) {
        plan.direction = ScrollClass::Down;
        plan.moveDown = true;
        plan.dy = d;
        plan.frames = height / d;
    } else {
        plan.direction = ScrollClass::General;
        plan.moveRight = plan.quadrant == 0 || plan.quadrant == 3;
        plan.moveLeft = !plan.moveRight;
        plan.moveUp = plan.quadrant == 0 || plan.quadrant == 1;
        plan.moveDown = !plan.moveUp;
        const double t = r * kRadiansPerDegree;
        const double c = r * std::cos(t);
        const double s = r * std::sin(t);
        // The faster axis moves the full step and the other in proportion. At 30 degrees with d =
        // 6, dx is 6 and dy about 3.46. Here r lies between 5 and 85, so neither divisor is 0.
        if (c - s > 0) {
            plan.dx = d;
            plan.dy = d / c * s;
        } else {
            plan.dy = d;
            plan.dx = d / s * c;
        }
        // The longer cycle sets the loop; the other axis is stretched to wrap whole times.
        if (fh / plan.dy >= fw / plan.dx) {
            plan.frames = std::max(static_cast<int>(fh / plan.dy), 1);
            plan.wraps = std::max(static_cast<int>(plan.dx * plan.frames / fw), 1);
            plan.dx = plan.wraps * fw / plan.frames;
        } else {
            plan.frames = std::max(static_cast<int>(fw / plan.dx), 1);
            // At least one wrap, or the slower axis would stand still. For 200 x 100 with dx 6 and
            // dy 3.46, 33 frames give one wrap and dy becomes 100 / 33.
            plan.wraps = std::max(static_cast<int>(plan.dy * plan.frames / fh), 1);
            plan.dy = plan.wraps * fh / plan.frames;
        }
    }
    return plan;
}

Result<AnimationJob> scrollingAnimation(Canvas source, int angle, int speed,
                                        std::optional<Image> frameMask) {
    if (source.empty()) {
        return requestError("There is no picture to animate");
    }
    const ScrollPlan scroll = computeScrollPlan(source.width(), source.height(), angle, speed);
    AnimationPlan plan;
    plan.width = source.width();
    plan.height = source.height();
    plan.frameCount = scroll.frames;
    plan.delay = kScrollDelay;
    plan.fill.reset();  // the four copies cover the whole frame
    auto frames = std::make_unique<ScrollingSource>(std::move(source), scroll);
    // Points into the heap object that the job owns, so it stays valid when the unique_ptr is
    // moved, but only while those frames live.
    plan.paletteSource = &frames->source();  // every frame shows the source's colours
    return AnimationJob{plan, std::move(frames), std::move(frameMask)};
}

}  // namespace plaxon
