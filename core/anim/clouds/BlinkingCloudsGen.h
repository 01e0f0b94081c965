#pragma once

#include <memory>

#include "core/anim/AnimationPlan.h"
#include "core/anim/clouds/CloudsGenBase.h"
#include "core/base/Status.h"

namespace plaxon {

// Many random clouds over cloud colour 1; during the loop they change colour one after
// another and, half a loop later, change back in the same order.
class BlinkingCloudsGen : public CloudsGenBase {
public:
    BlinkingCloudsGen();
    std::unique_ptr<GeneratorBase> clone() const override {
        return std::make_unique<BlinkingCloudsGen>(*this);
    }

    int cloudsPerSecond() const { return cloudsPerSecond_; }
    void setCloudsPerSecond(int perSecond);  // below 1 becomes 1
    int colorShift() const { return colorShift_; }
    void setColorShift(int frames);  // below 0 becomes 0
    int animationLength() const { return animationLength_; }
    void setAnimationLength(int seconds);  // below 1 becomes 1

    // Draws a new random set of clouds for the frames. Stores back the capped cloud fields, a
    // size raised from an empty cloud and a length fitted to the cloud count.
    Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing) override;

protected:
    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

private:
    int cloudsPerSecond_ = 10;
    int colorShift_ = 6;
    int animationLength_ = 10;
};

}  // namespace plaxon
