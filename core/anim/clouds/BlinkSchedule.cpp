/*
 * Keeps an age for each blinking cloud and moves the ages one step per call to advance, which
 * therefore has to run once for each frame, in order.
 */
#include "core/anim/clouds/BlinkSchedule.h"

#include <algorithm>
#include <cmath>

namespace plaxon {

BlinkSchedule::BlinkSchedule(const BlinkingCloudsPlan& plan, int colorShift)
    : base_(plan.base),
      count_(plan.cloudCount),
      frameCount_(plan.frameCount),
      rate_(plan.rate),
      shift_(colorShift),
      ages_(static_cast<std::size_t>(plan.cloudCount - plan.base), 0) {}

void BlinkSchedule::reset() {
    std::fill(ages_.begin(), ages_.end(), 0);
}

int BlinkSchedule::age(int cloud) const {
    if (cloud < base_ || cloud >= count_) {
        return 0;
    }
    return ages_[static_cast<std::size_t>(cloud - base_)];
}

int BlinkSchedule::topCloud(double offset) const {
    // Offsets only grow past the last cloud, never below the base.
    const double top = std::min(base_ + offset, static_cast<double>(count_ - 1));
    return static_cast<int>(top);
}

std::vector<BlinkChange> BlinkSchedule::advance(int frame) {
    std::vector<BlinkChange> changes;
    // Walks down from the newest cloud to start until one has finished. With rate 1 and shift 2,
    // frame 2 moves base + 2 to age 1 and base + 1 to age 2, then stops at base.
    for (int k = topCloud(std::trunc(frame * rate_)); k >= base_ && ageOf(k) < shift_; --k) {
        changes.push_back({k, ++ageOf(k)});
    }
    // Just before the middle the product lies between -1 and 0 and truncates to 0 already.
    const double fadeOutOffset = std::trunc((frame - frameCount_ / 2) * rate_);
    if (fadeOutOffset >= 0) {
        // The same walk lowers the ages and stops at the first cloud already back at 0.
        for (int k = topCloud(fadeOutOffset); k >= base_ && ageOf(k) > 0; --k) {
            changes.push_back({k, --ageOf(k)});
        }
    }
    return changes;
}

}  // namespace plaxon
