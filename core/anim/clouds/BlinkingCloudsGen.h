#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/anim/AnimationSave.h"
#include "core/anim/GeneratorBase.h"
#include "core/anim/clouds/CloudRandom.h"
#include "core/base/Color.h"
#include "core/base/Status.h"

namespace plaxon {

// Many random clouds over cloud colour 1; during the loop they change colour one after
// another and, half a loop later, change back in the same order.
class BlinkingCloudsGen : public GeneratorBase {
public:
    static constexpr int kColorCount = 5;

    BlinkingCloudsGen();

    // Cloud colour `number` (1 to 5); other numbers are ignored.
    Rgb cloudColor(int number) const;
    void setCloudColor(int number, Rgb color);

    int colorCount() const { return colorCount_; }
    void setColorCount(int count);  // 1 to 5
    int cloudSize() const { return cloudSize_; }
    void setCloudSize(int size);  // below 0 becomes 0
    int cloudBumps() const { return cloudBumps_; }
    void setCloudBumps(int bumps);  // below 0 becomes 0
    int cloudSqueeze() const { return cloudSqueeze_; }
    void setCloudSqueeze(int squeeze);  // below 0 becomes 0
    int cloudsPerSecond() const { return cloudsPerSecond_; }
    void setCloudsPerSecond(int perSecond);  // below 1 becomes 1
    int colorShift() const { return colorShift_; }
    void setColorShift(int frames);  // below 0 becomes 0
    int animationLength() const { return animationLength_; }
    void setAnimationLength(int seconds);  // below 1 becomes 1

    // The seed of the next saves; without one each save seeds with the current time.
    std::optional<std::uint32_t> seed() const { return seed_; }
    void setSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }
    // The seed the last save drew its clouds with.
    std::uint32_t lastSeed() const { return lastSeed_; }

    // Draws a new random set of clouds and writes the animation. Stores back the capped cloud
    // fields, a size raised from an empty cloud and a length fitted to the cloud count.
    Result<SaveSummary> save(const SaveOptions& options = {});

private:
    std::array<Rgb, kColorCount> cloudColors_;
    int colorCount_ = 2;
    int cloudSize_ = 10;
    int cloudBumps_ = 10;
    int cloudSqueeze_ = 10;
    int cloudsPerSecond_ = 10;
    int colorShift_ = 6;
    int animationLength_ = 10;
    std::optional<std::uint32_t> seed_;
    std::uint32_t lastSeed_ = 0;
    CloudRandom random_;
};

}  // namespace plaxon
