#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/anim/GeneratorBase.h"
#include "core/anim/clouds/CloudRandom.h"
#include "core/base/Color.h"

namespace plaxon {

// The settings both cloud kinds share, with their clamping setters: the cloud colours and how
// many of them are used, the clouds' shape, and the seed they are drawn with.
class CloudsGenBase : public GeneratorBase {
public:
    static constexpr int kColorCount = 5;

    // Cloud colour `number` (1 to 5); other numbers are ignored.
    Rgb cloudColor(int number) const;
    void setCloudColor(int number, Rgb color);
    const std::array<Rgb, kColorCount>& cloudColors() const { return cloudColors_; }

    int colorCount() const { return colorCount_; }
    void setColorCount(int count);  // 1 to 5
    int cloudSize() const { return cloudSize_; }
    void setCloudSize(int size);  // below 0 becomes 0
    int cloudBumps() const { return cloudBumps_; }
    void setCloudBumps(int bumps);  // below 0 becomes 0
    int cloudSqueeze() const { return cloudSqueeze_; }
    void setCloudSqueeze(int squeeze);  // below 0 becomes 0

    // The seed of the next saves; without one each save seeds with the current time.
    std::optional<std::uint32_t> seed() const { return seed_; }
    void setSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }
    // The seed the last clouds were drawn with.
    std::uint32_t lastSeed() const { return lastSeed_; }
    std::optional<std::uint32_t> seedUsed() const override { return lastSeed_; }

protected:
    struct Defaults {
        std::array<Rgb, kColorCount> colors;
        int colorCount = 1;
        int size = 0;
        int bumps = 0;
        int squeeze = 0;
    };
    explicit CloudsGenBase(const Defaults& defaults);

    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

    // The random numbers of new clouds, seeded with the seed set for the saves or else with
    // the time, which becomes the last seed.
    CloudRandom& startDrawing();
    // The shape the clouds are drawn with, stored back once a save has capped or raised it.
    void storeShape(int size, int bumps, int squeeze);

private:
    std::array<Rgb, kColorCount> cloudColors_;
    int colorCount_;
    int cloudSize_;
    int cloudBumps_;
    int cloudSqueeze_;
    std::optional<std::uint32_t> seed_;
    std::uint32_t lastSeed_ = 0;
    CloudRandom random_;
};

}  // namespace plaxon
