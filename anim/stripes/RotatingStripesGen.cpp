/*
 * Gives the rotating stripes their starting colours and turns the current settings into a plan for
 * saving. Both prepareSave() and save() build the frames from pattern, size and speed, then store
 * the speed held in the frames' timing. The plan reads its frame count and delay from that same
 * timing, so it agrees with the frames that are drawn.
 */
#include "anim/stripes/RotatingStripesGen.h"

#include "anim/stripes/RotatingStripesFrames.h"

namespace plaxon {

namespace {

StripePattern defaultPattern() {
    StripePattern pattern;
    pattern.background = makeRgb(0x00, 0x00, 0xff);
    pattern.colors = {makeRgb(0x00, 0xff, 0x00), makeRgb(0xff, 0x00, 0x00),
                      makeRgb(0xc8, 0x32, 0xc8), makeRgb(0xff, 0xff, 0x00),
                      makeRgb(0x64, 0x19, 0xc8)};
    return pattern;
}

AnimationPlan planFor(const RotatingStripesFrames& frames, int width, int height) {
    AnimationPlan plan;
    plan.width = width;
    plan.height = height;
    plan.frameCount = frames.timing().frameCount;
    plan.delay = frames.timing().delay;
    plan.fill = kBlack;
    return plan;
}

}  // namespace

// The table copies start at the table's defaults until the cell pattern command sets them.
RotatingStripesGen::RotatingStripesGen()
    : StripesGenBase(250, 150, 450, 200, 5, defaultPattern()) {}

AnimationPlan RotatingStripesGen::prepareSave() {
    const RotatingStripesFrames frames(pattern(), width(), height(), speed());
    storeSpeed(frames.timing().speed);
    return planFor(frames, width(), height());
}

Result<SaveSummary> RotatingStripesGen::save(const SaveOptions& options) {
    // Not const as in prepareSave(), since saveAnimation takes this object too, the one the plan
    // was made from.
    RotatingStripesFrames frames(pattern(), width(), height(), speed());
    storeSpeed(frames.timing().speed);
    return saveAnimation(*this, planFor(frames, width(), height()), frames, options);
}

}  // namespace plaxon
