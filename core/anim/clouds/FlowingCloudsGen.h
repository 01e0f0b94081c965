#pragma once

#include <memory>

#include "core/anim/AnimationPlan.h"
#include "core/anim/clouds/CloudsGenBase.h"
#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/image/Canvas.h"

namespace plaxon {

// Soft-edged clouds on a grid over a background colour, drawn once and slid in a chosen
// direction so that they flow across the animation and the loop closes.
class FlowingCloudsGen : public CloudsGenBase {
public:
    FlowingCloudsGen();
    std::unique_ptr<GeneratorBase> clone() const override {
        return std::make_unique<FlowingCloudsGen>(*this);
    }

    Rgb backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Rgb color) { backgroundColor_ = color; }
    int cloudGradient() const { return cloudGradient_; }
    void setCloudGradient(int gradient);  // below 0 becomes 0
    int cloudDistance() const { return cloudDistance_; }
    void setCloudDistance(int distance);  // below 0 becomes 0
    int speed() const { return speed_; }
    void setSpeed(int speed);  // below 1 becomes 1
    int angle() const { return angle_; }
    void setAngle(int degrees);  // below 0 becomes 0

    // The picture of clouds the frames slide, width × height, tiling seamlessly. Stores back
    // the raised distance, a size raised from an empty cloud and the capped cloud fields.
    Canvas drawCloudPicture();

    // Draws a new picture for the frames, which slide it.
    Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing) override;

protected:
    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

private:
    Rgb backgroundColor_;
    int cloudGradient_ = 10;
    int cloudDistance_ = 30;
    int speed_ = 20;
    int angle_ = 315;
};

}  // namespace plaxon
