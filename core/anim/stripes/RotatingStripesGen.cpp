/*
 * Prepares the save of the rotating stripes. Both ways in, prepareSave() and prepareAnimation(),
 * go through prepareFrames(), which checks the size, builds the frames and copies the speed and
 * working values they settled on back into the generator. The plan is then read from those same
 * frames, so its frame count and delay match what is drawn.
 */
#include "core/anim/stripes/RotatingStripesGen.h"

#include <string>

namespace plaxon {

namespace {

// A GIF's sides are 16-bit; larger frames are refused before the rim path, whose length grows
// with the frame, is walked.
constexpr int kMaxGifSide = 65535;

// Fills all five colours although the stripe count stays at its default of 1, so raising the count
// brings up colours that are already set.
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

Result<RotatingStripesFrames> RotatingStripesGen::prepareFrames() {
    if (width() > kMaxGifSide || height() > kMaxGifSide) {
        return requestError("The animation is too large: " + std::to_string(width()) + " x " +
                            std::to_string(height()) + " pixels");
    }
    RotatingStripesFrames frames(pattern(), width(), height(), speed());
    // A speed of 1 is timed as 3, and speed() reports 3 from here on; preparing again then gives
    // the same timing.
    storeSpeed(frames.timing().speed);
    step_ = frames.timing().step;
    rimSteps_ = frames.rim().turnSteps();
    cycles_ = frames.layout().cycles;
    return frames;
}

Result<AnimationPlan> RotatingStripesGen::prepareSave() {
    const auto frames = prepareFrames();
    if (!frames)
        return frames.error();
    return planFor(frames.value(), width(), height());
}

// These stay 0 until a preparation succeeds, and one refused for its size leaves the previous
// values.
std::vector<WorkingValue> RotatingStripesGen::workingValues() const {
    return {{"step", step_}, {"rimSteps", rimSteps_}, {"cycles", cycles_}};
}

Result<AnimationJob> RotatingStripesGen::prepareAnimation(const KeepGoing& /*keepGoing*/) {
    Result<RotatingStripesFrames> frames = prepareFrames();
    if (!frames)
        return frames.error();
    const AnimationPlan plan = planFor(frames.value(), width(), height());
    return AnimationJob{plan, std::make_unique<RotatingStripesFrames>(std::move(frames).value()),
                        workingMask()};
}

}  // namespace plaxon
