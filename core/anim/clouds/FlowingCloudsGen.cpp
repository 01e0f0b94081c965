#include "core/anim/clouds/FlowingCloudsGen.h"

#include <algorithm>
#include <vector>

#include "core/anim/ScrollingFrames.h"
#include "core/anim/clouds/CloudDrawing.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/anim/clouds/FlowingCloudsPlan.h"
#include "core/base/SaveLimits.h"

namespace plaxon {

FlowingCloudsGen::FlowingCloudsGen()
    : CloudsGenBase({{kWhite, makeRgb(255, 25, 255), makeRgb(150, 255, 50), makeRgb(255, 0, 0),
                      makeRgb(200, 100, 20)},
                     1,
                     20,
                     10,
                     20}),
      backgroundColor_(makeRgb(0, 0, 255)) {}

void FlowingCloudsGen::setCloudGradient(int gradient) {
    cloudGradient_ = std::max(gradient, 0);
}
void FlowingCloudsGen::setCloudDistance(int distance) {
    cloudDistance_ = std::max(distance, 0);
}
void FlowingCloudsGen::setSpeed(int speed) {
    speed_ = std::max(speed, 1);
}
void FlowingCloudsGen::setAngle(int degrees) {
    angle_ = std::max(degrees, 0);
}

void FlowingCloudsGen::readKindSettings(AnimationSettings& s) const {
    CloudsGenBase::readKindSettings(s);
    s.angle = angle_;
    s.speed = speed_;
    s.cloudGradient = cloudGradient_;
    s.cloudDistance = cloudDistance_;
    s.backgroundColor = backgroundColor_;
}

void FlowingCloudsGen::applyKindSettings(const AnimationSettings& s) {
    CloudsGenBase::applyKindSettings(s);
    setAngle(s.angle);
    setSpeed(s.speed);
    setCloudGradient(s.cloudGradient);
    setCloudDistance(s.cloudDistance);
    setBackgroundColor(s.backgroundColor);
}

Canvas FlowingCloudsGen::drawCloudPicture() {
    const FlowingCloudsPlan plan =
        planFlowingClouds({width(), height(), colorCount(), cloudSize(), cloudBumps(),
                           cloudGradient_, cloudSqueeze(), cloudDistance_});
    cloudDistance_ = plan.cloudDistance;
    storeShape(plan.cloudSize, plan.cloudBumps, plan.cloudSqueeze);
    cloudGradient_ = plan.cloudGradient;

    CloudRandom& random = startDrawing();
    std::vector<RadiusTable> tables(plan.clouds.size());
    for (RadiusTable& table : tables) {
        table = makeRadiusTable(random, cloudSize(), cloudBumps(), cloudSqueeze());
    }

    Canvas picture(width(), height(), backgroundColor_);
    const double step = angularStep(cloudSize(), cloudBumps());
    for (const GridCloud& cloud : plan.clouds) {
        const CloudStyle style{step, cloudGradient_,
                               cloudColors()[static_cast<std::size_t>(cloud.color)],
                               backgroundColor_};
        drawWrappedCloud(picture, {cloud.x, cloud.y},
                         tables[static_cast<std::size_t>(cloud.radiusTable)], style, plan.margins);
    }
    return picture;
}

Result<AnimationJob> FlowingCloudsGen::prepareAnimation(const KeepGoing& /*keepGoing*/) {
    // The picture is drawn whole before the frames: refuse what cannot be held or drawn first.
    if (Status fits = checkPictureSize(width(), height(), "The animation"); !fits) {
        return fits.error();
    }
    if (Status fits =
            checkFlowingCloudsWork({width(), height(), colorCount(), cloudSize(), cloudBumps(),
                                    cloudGradient_, cloudSqueeze(), cloudDistance_});
        !fits) {
        return fits.error();
    }
    return scrollingAnimation(drawCloudPicture(), angle_, speed_, workingMask());
}

}  // namespace plaxon
