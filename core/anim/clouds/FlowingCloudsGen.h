#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/anim/AnimationSave.h"
#include "core/anim/GeneratorBase.h"
#include "core/anim/clouds/CloudRandom.h"
#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/image/Canvas.h"

namespace plaxon {

// Soft-edged clouds on a grid over a background colour, drawn once and slid in a chosen
// direction so that they flow across the animation and the loop closes.
class FlowingCloudsGen : public GeneratorBase {
public:
    static constexpr int kColorCount = 5;

    FlowingCloudsGen();

    int colorCount() const { return colorCount_; }
    void setColorCount(int count);  // 1 to 5
    Rgb backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Rgb color) { backgroundColor_ = color; }
    // Cloud colour `number` (1 to 5); other numbers are ignored.
    Rgb cloudColor(int number) const;
    void setCloudColor(int number, Rgb color);

    int cloudSize() const { return cloudSize_; }
    void setCloudSize(int size);  // below 0 becomes 0
    int cloudBumps() const { return cloudBumps_; }
    void setCloudBumps(int bumps);  // below 0 becomes 0
    int cloudGradient() const { return cloudGradient_; }
    void setCloudGradient(int gradient);  // below 0 becomes 0
    int cloudSqueeze() const { return cloudSqueeze_; }
    void setCloudSqueeze(int squeeze);  // below 0 becomes 0
    int cloudDistance() const { return cloudDistance_; }
    void setCloudDistance(int distance);  // below 0 becomes 0
    int speed() const { return speed_; }
    void setSpeed(int speed);  // below 1 becomes 1
    int angle() const { return angle_; }
    void setAngle(int degrees);  // below 0 becomes 0

    // The seed of the next saves; without one each save seeds with the current time.
    std::optional<std::uint32_t> seed() const { return seed_; }
    void setSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }
    // The seed the last picture was drawn with.
    std::uint32_t lastSeed() const { return lastSeed_; }

    // The picture of clouds the frames slide, width × height, tiling seamlessly. Stores back
    // the raised distance, a size raised from an empty cloud and the capped cloud fields.
    Canvas drawCloudPicture();

    // Draws a new picture and writes the animation of it sliding.
    Result<SaveSummary> save(const SaveOptions& options = {});

private:
    int colorCount_ = 1;
    Rgb backgroundColor_;
    std::array<Rgb, kColorCount> cloudColors_;
    int cloudSize_ = 20;
    int cloudBumps_ = 10;
    int cloudGradient_ = 10;
    int cloudSqueeze_ = 20;
    int cloudDistance_ = 30;
    int speed_ = 20;
    int angle_ = 315;
    std::optional<std::uint32_t> seed_;
    std::uint32_t lastSeed_ = 0;
    CloudRandom random_;
};

}  // namespace plaxon
