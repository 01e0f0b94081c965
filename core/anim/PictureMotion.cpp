#include "core/anim/PictureMotion.h"

#include <algorithm>

namespace plaxon {

namespace {

int wrapped(int value, int size) {
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

void drawOn(Canvas& canvas, FrameSource& frames, const AnimationPlan& plan, int index) {
    if (plan.fill) {
        canvas.fill(*plan.fill);
    }
    frames.drawFrame(canvas, index);
}

}  // namespace

bool framesMoveOnePicture(FrameSource& frames, const AnimationPlan& plan) {
    const int w = plan.width;
    const int h = plan.height;
    if (w <= 0 || h <= 0) {
        return false;
    }
    Canvas first(w, h, kBlack);
    drawOn(first, frames, plan, 0);
    const auto origin = frames.pictureShift(0);
    if (!origin) {
        return false;
    }
    Canvas frame(w, h, kBlack);
    for (int i = 1; i < std::max(plan.frameCount, 1); ++i) {
        const auto shift = frames.pictureShift(i);
        if (!shift) {
            return false;
        }
        drawOn(frame, frames, plan, i);
        const int p = wrapped(shift->x - origin->x, w);
        const int o = wrapped(shift->y - origin->y, h);
        for (int y = 0; y < h; ++y) {
            const Rgb* drawn = frame.row(y);
            const Rgb* moved = first.row(wrapped(y - o, h));
            for (int x = 0; x < w; ++x) {
                if (drawn[x] != moved[wrapped(x - p, w)]) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace plaxon
