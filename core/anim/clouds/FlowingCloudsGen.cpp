#include "core/anim/clouds/FlowingCloudsGen.h"

#include <algorithm>
#include <vector>

#include "core/anim/FrameWriter.h"
#include "core/anim/ScrollingFrames.h"
#include "core/anim/clouds/CloudDrawing.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/anim/clouds/FlowingCloudsPlan.h"

namespace plaxon {

FlowingCloudsGen::FlowingCloudsGen()
    : GeneratorBase(200, 200, 200, 200, 0),
      backgroundColor_(makeRgb(0, 0, 255)),
      cloudColors_{kWhite, makeRgb(255, 25, 255), makeRgb(150, 255, 50), makeRgb(255, 0, 0),
                   makeRgb(200, 100, 20)} {}

void FlowingCloudsGen::setColorCount(int count) {
    colorCount_ = std::clamp(count, 1, kColorCount);
}

Rgb FlowingCloudsGen::cloudColor(int number) const {
    if (number < 1 || number > kColorCount) {
        return kBlack;
    }
    return cloudColors_[static_cast<std::size_t>(number - 1)];
}

void FlowingCloudsGen::setCloudColor(int number, Rgb color) {
    if (number >= 1 && number <= kColorCount) {
        cloudColors_[static_cast<std::size_t>(number - 1)] = color;
    }
}

void FlowingCloudsGen::setCloudSize(int size) {
    cloudSize_ = std::max(size, 0);
}
void FlowingCloudsGen::setCloudBumps(int bumps) {
    cloudBumps_ = std::max(bumps, 0);
}
void FlowingCloudsGen::setCloudGradient(int gradient) {
    cloudGradient_ = std::max(gradient, 0);
}
void FlowingCloudsGen::setCloudSqueeze(int squeeze) {
    cloudSqueeze_ = std::max(squeeze, 0);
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

Canvas FlowingCloudsGen::drawCloudPicture() {
    const FlowingCloudsPlan plan =
        planFlowingClouds({width(), height(), colorCount_, cloudSize_, cloudBumps_, cloudGradient_,
                           cloudSqueeze_, cloudDistance_});
    cloudDistance_ = plan.cloudDistance;
    cloudSize_ = plan.cloudSize;
    cloudBumps_ = plan.cloudBumps;
    cloudGradient_ = plan.cloudGradient;
    cloudSqueeze_ = plan.cloudSqueeze;

    lastSeed_ = seed_.value_or(CloudRandom::timeSeed());
    random_.seed(lastSeed_);
    std::vector<RadiusTable> tables(plan.clouds.size());
    for (RadiusTable& table : tables) {
        table = makeRadiusTable(random_, cloudSize_, cloudBumps_, cloudSqueeze_);
    }

    Canvas picture(width(), height(), backgroundColor_);
    const double step = angularStep(cloudSize_, cloudBumps_);
    for (const GridCloud& cloud : plan.clouds) {
        const CloudStyle style{step, cloudGradient_,
                               cloudColors_[static_cast<std::size_t>(cloud.color)],
                               backgroundColor_};
        drawWrappedCloud(picture, {cloud.x, cloud.y},
                         tables[static_cast<std::size_t>(cloud.radiusTable)], style, plan.margins);
    }
    return picture;
}

Result<SaveSummary> FlowingCloudsGen::save(const SaveOptions& options) {
    // The picture is drawn whole before the frames: refuse what cannot be held or drawn first.
    if (Status fits = checkPictureSize(width(), height(), "The animation"); !fits) {
        return fits.error();
    }
    if (Status fits =
            checkFlowingCloudsWork({width(), height(), colorCount_, cloudSize_, cloudBumps_,
                                    cloudGradient_, cloudSqueeze_, cloudDistance_});
        !fits) {
        return fits.error();
    }
    const Canvas picture = drawCloudPicture();
    const std::optional<Image> mask = workingMask();
    return saveScrolling(*this, picture, angle_, speed_, mask ? &*mask : nullptr, options);
}

}  // namespace plaxon
