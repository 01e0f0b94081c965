/*
 * Builds the animation of blinking clouds and paints its frames. prepareAnimation plans the
 * counts, refuses too much work, stores the adjusted fields, draws random shapes, colours and
 * centres, and hands them to a frame source. That source paints the full picture once and
 * afterwards only the clouds its schedule reports, so it needs the same canvas, frame after frame,
 * from 0 on.
 */
#include "core/anim/clouds/BlinkingCloudsGen.h"

#include <algorithm>
#include <vector>

#include "core/anim/clouds/BlinkColors.h"
#include "core/anim/clouds/BlinkSchedule.h"
#include "core/anim/clouds/BlinkingCloudsPlan.h"
#include "core/anim/clouds/CloudDrawing.h"
#include "core/anim/clouds/CloudShape.h"

namespace plaxon {

namespace {

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr int kSquareSide = 30;

struct BlinkingCloud {
    RadiusTable radii{};
    CloudColors colors;
    Point centre;
};

// Frame 0 paints the whole first picture; every later frame paints over the previous one only
// the clouds whose colour changes in it.
class BlinkingFrames : public FrameSource {
public:
    BlinkingFrames(const BlinkingCloudsPlan& plan, std::vector<BlinkingCloud> clouds,
                   Rgb background, int colorShift)
        : plan_(plan),
          clouds_(std::move(clouds)),
          background_(background),
          colorShift_(colorShift),
          schedule_(plan, colorShift),
          step_(angularStep(plan.cloudSize, plan.cloudBumps)) {}

    // Frame 0 also takes the schedule's first step after the reset, so a cloud can already change
    // in it. Starting over at frame 0 replays the same loop.
    void drawFrame(Canvas& canvas, int index) override {
        if (index == 0) {
            drawFirstPicture(canvas);
            schedule_.reset();
        }
        for (const BlinkChange& change : schedule_.advance(index)) {
            const BlinkingCloud& cloud = clouds_[static_cast<std::size_t>(change.cloud)];
            draw(canvas, cloud,
                 blinkColor(cloud.colors.first, cloud.colors.second, change.age, colorShift_));
        }
    }

private:
    void drawFirstPicture(Canvas& canvas) {
        canvas.fill(background_);
        // Under the clouds, it shows wherever none covers the corner.
        canvas.fillRect({0, 0, kSquareSide, kSquareSide}, kRed);
        // The last cloud only appears when it blinks.
        for (std::size_t k = 0; k + 1 < clouds_.size(); ++k) {
            draw(canvas, clouds_[k], clouds_[k].colors.first);
        }
    }

    void draw(Canvas& canvas, const BlinkingCloud& cloud, Rgb color) const {
        // Edge width 0 leaves out the edge rays, so the edge colour given here is never painted.
        drawWrappedCloud(canvas, cloud.centre, cloud.radii, CloudStyle{step_, 0, color, color},
                         plan_.margins);
    }

    // A copy, since the planning result ends with prepareAnimation while the frames are drawn
    // later.
    BlinkingCloudsPlan plan_;
    std::vector<BlinkingCloud> clouds_;
    Rgb background_;
    int colorShift_;
    BlinkSchedule schedule_;
    double step_;
};

}  // namespace

BlinkingCloudsGen::BlinkingCloudsGen()
    : CloudsGenBase({{kRed, makeRgb(0, 0, 255), makeRgb(0, 255, 0), makeRgb(255, 255, 0),
                      makeRgb(0, 255, 255)},
                     2,
                     10,
                     10,
                     10}) {}

void BlinkingCloudsGen::setCloudsPerSecond(int perSecond) {
    cloudsPerSecond_ = std::max(perSecond, 1);
}
// With 0 the schedule reports no changes, and the clouds keep their first colours.
void BlinkingCloudsGen::setColorShift(int frames) {
    colorShift_ = std::max(frames, 0);
}
void BlinkingCloudsGen::setAnimationLength(int seconds) {
    animationLength_ = std::max(seconds, 1);
}

void BlinkingCloudsGen::readKindSettings(AnimationSettings& s) const {
    CloudsGenBase::readKindSettings(s);
    s.cloudsPerSecond = cloudsPerSecond_;
    s.colorShift = colorShift_;
    s.length = animationLength_;
}

void BlinkingCloudsGen::applyKindSettings(const AnimationSettings& s) {
    CloudsGenBase::applyKindSettings(s);
    // Through the setters, so values below their minimum are raised here too.
    setCloudsPerSecond(s.cloudsPerSecond);
    setColorShift(s.colorShift);
    setAnimationLength(s.length);
}

Result<AnimationJob> BlinkingCloudsGen::prepareAnimation(const KeepGoing& /*keepGoing*/) {
    const auto planned = planBlinkingClouds({width(), height(), cloudSize(), cloudBumps(),
                                             cloudSqueeze(), cloudsPerSecond_, animationLength_});
    if (!planned) {
        return planned.error();
    }
    const BlinkingCloudsPlan& plan = planned.value();
    // Both refusals come before anything is stored, so a refused save leaves the fields as they
    // were.
    if (Status fits = checkBlinkingCloudsWork(plan, width(), height(), colorShift_); !fits) {
        return fits.error();
    }
    // Stored before drawing, because the radii below are made from the stored fields, not from the
    // plan.
    storeShape(plan.cloudSize, plan.cloudBumps, plan.cloudSqueeze);
    animationLength_ = plan.animationLength;

    CloudRandom& random = startDrawing();
    std::vector<BlinkingCloud> clouds(static_cast<std::size_t>(plan.cloudCount));
    // All shapes are drawn first, then all colours, then all centres. They share one generator, so
    // merging or reordering the loops would give a different animation for the same seed.
    for (BlinkingCloud& cloud : clouds) {
        cloud.radii = makeRadiusTable(random, cloudSize(), cloudBumps(), cloudSqueeze());
    }
    for (BlinkingCloud& cloud : clouds) {
        cloud.colors = chooseCloudColors(random, cloudColors(), colorCount());
    }
    for (BlinkingCloud& cloud : clouds) {
        const int x = random.valueUpTo(width());
        const int y = random.valueUpTo(height());
        // Size 10 and bumps 10 on a canvas 200 wide put x between 20 and 220; a centre past the
        // edge gets a wrapped copy, 220 giving 20.
        cloud.centre = {x + plan.margins.vertical, y + plan.margins.vertical};
    }

    AnimationPlan animation;
    animation.width = width();
    animation.height = height();
    animation.frameCount = plan.frameCount;
    // Ten frames a second, the pace on which the plan bases its frame count and rate.
    animation.delay = 10;
    // No fill between frames, since each later frame draws over the one before.
    animation.fill = std::nullopt;
    animation.style = GifStyle::WriterDefaults;
    return AnimationJob{
        animation,
        std::make_unique<BlinkingFrames>(plan, std::move(clouds), cloudColor(1), colorShift_),
        workingMask()};
}

}  // namespace plaxon
