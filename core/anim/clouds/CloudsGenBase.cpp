#include "core/anim/clouds/CloudsGenBase.h"

#include <algorithm>

namespace plaxon {

CloudsGenBase::CloudsGenBase(const Defaults& defaults)
    : GeneratorBase(200, 200, 200, 200, 0),
      cloudColors_(defaults.colors),
      colorCount_(defaults.colorCount),
      cloudSize_(defaults.size),
      cloudBumps_(defaults.bumps),
      cloudSqueeze_(defaults.squeeze) {}

Rgb CloudsGenBase::cloudColor(int number) const {
    if (number < 1 || number > kColorCount) {
        return kBlack;
    }
    return cloudColors_[static_cast<std::size_t>(number - 1)];
}

void CloudsGenBase::setCloudColor(int number, Rgb color) {
    if (number >= 1 && number <= kColorCount) {
        cloudColors_[static_cast<std::size_t>(number - 1)] = color;
    }
}

void CloudsGenBase::setColorCount(int count) {
    colorCount_ = std::clamp(count, 1, kColorCount);
}
void CloudsGenBase::setCloudSize(int size) {
    cloudSize_ = std::max(size, 0);
}
void CloudsGenBase::setCloudBumps(int bumps) {
    cloudBumps_ = std::max(bumps, 0);
}
void CloudsGenBase::setCloudSqueeze(int squeeze) {
    cloudSqueeze_ = std::max(squeeze, 0);
}

void CloudsGenBase::readKindSettings(AnimationSettings& s) const {
    s.colors = colorCount_;
    s.cloudSize = cloudSize_;
    s.cloudBumps = cloudBumps_;
    s.cloudSqueeze = cloudSqueeze_;
    s.cloudColors = cloudColors_;
    // A seed set for the next saves wins; otherwise the one the last save drew with, once
    // there was one.
    if (seed_) {
        s.seed = seed_;
    } else if (lastSeed_ != 0) {
        s.seed = lastSeed_;
    }
}

void CloudsGenBase::applyKindSettings(const AnimationSettings& s) {
    setColorCount(s.colors);
    setCloudSize(s.cloudSize);
    setCloudBumps(s.cloudBumps);
    setCloudSqueeze(s.cloudSqueeze);
    cloudColors_ = s.cloudColors;
    setSeed(s.seed);
}

CloudRandom& CloudsGenBase::startDrawing() {
    lastSeed_ = seed_.value_or(CloudRandom::timeSeed());
    random_.seed(lastSeed_);
    return random_;
}

void CloudsGenBase::storeShape(int size, int bumps, int squeeze) {
    cloudSize_ = size;
    cloudBumps_ = bumps;
    cloudSqueeze_ = squeeze;
}

}  // namespace plaxon
