#pragma once

#include <vector>

#include "core/anim/clouds/BlinkingCloudsPlan.h"

namespace plaxon {

// One cloud redrawn in a frame, at its new age.
struct BlinkChange {
    int cloud = 0;
    int age = 0;
    bool operator==(const BlinkChange&) const = default;
};

// Which blinking clouds change colour in each frame. Clouds start to fade in one after
// another, and from the middle of the loop fade back in the same order, so the loop closes.
class BlinkSchedule {
public:
    BlinkSchedule(const BlinkingCloudsPlan& plan, int colorShift);

    // Every cloud back at age 0, before frame 0.
    void reset();

    // The clouds whose age changes in `frame`, in drawing order. Frames are taken in order
    // from 0 after a reset.
    std::vector<BlinkChange> advance(int frame);

    int age(int cloud) const;

private:
    int topCloud(double offset) const;
    int& ageOf(int cloud) { return ages_[static_cast<std::size_t>(cloud - base_)]; }

    int base_;
    int count_;
    int frameCount_;
    double rate_;
    int shift_;
    std::vector<int> ages_;  // of clouds base_ to count_ - 1
};

}  // namespace plaxon
