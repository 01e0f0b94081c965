/*
 * Turns the animation's fields into counts of clouds, frames and blinking clouds, and refuses
 * plans that are too large; the default fields give 490 clouds, of which the last 51 blink over
 * 100 frames.
 */
#include "core/anim/clouds/BlinkingCloudsPlan.h"

#include <algorithm>
#include <string>

#include "core/anim/clouds/CloudWork.h"
#include "core/base/SaveLimits.h"

namespace plaxon {

namespace {
// About a hundred bytes of working data per cloud: ten million is a gigabyte.
constexpr long long kMaxCloudCount = 10'000'000;
}  // namespace

Result<BlinkingCloudsPlan> planBlinkingClouds(const BlinkingCloudsFields& fields) {
    BlinkingCloudsPlan plan;
    plan.margins = cloudMargins(fields.cloudSize, fields.cloudBumps, fields.cloudSqueeze);

    int size = fields.cloudSize;
    // An empty cloud without squeeze would make the span 0, and the divisions below would fail.
    if (static_cast<long long>(size) + fields.cloudBumps == 0) {
        size = 1;
    }
    const long long cloudSpan =
        static_cast<long long>(size) + fields.cloudBumps + fields.cloudSqueeze;
    const long long across = std::max(fields.width / cloudSpan + 1, 1LL);
    const long long down = std::max(fields.height / cloudSpan + 1, 1LL);
    // Ten clouds per cell: 200 × 200 with a span of 30 gives 7 * 7 * 10 = 490.
    long long count = across * down * 10;

    plan.cloudSize = std::min(size, kCloudCap);
    plan.cloudBumps = std::min(fields.cloudBumps, kCloudCap);
    plan.cloudSqueeze = std::min(fields.cloudSqueeze, kCloudCap);

    const long long half =
        static_cast<long long>(fields.cloudsPerSecond) * fields.animationLength / 2;
    // As many as half clouds start to change in half a loop; the 20 more leave at least 19 that
    // never blink.
    count = std::max(count, half + 20);
    if (count > kMaxCloudCount) {
        return requestError("Too many clouds (" + std::to_string(count) +
                            "): use larger clouds, a smaller size or fewer clouds per second");
    }

    long long frames = 10LL * fields.animationLength;
    plan.animationLength = fields.animationLength;
    // Reached with few clouds per second over a long time: 1 per second for 1000 seconds with 520
    // clouds is cut from 10000 frames to 1040, which is 104 seconds.
    if (frames > 2 * count) {
        frames = 2 * count;
        plan.animationLength = static_cast<int>(2 * count / 10);
    }
    plan.cloudCount = static_cast<int>(count);
    plan.frameCount = static_cast<int>(frames);
    plan.base = static_cast<int>(count - half - 1);
    plan.rate = fields.cloudsPerSecond * 0.1;
    return plan;
}

Status checkBlinkingCloudsWork(const BlinkingCloudsPlan& plan, int width, int height,
                               int colorShift) {
    if (Status s = checkFrameCount(plan.frameCount); !s) {
        return s;
    }
    const double blinking = static_cast<double>(plan.cloudCount) - plan.base;
    const double steps = std::min(std::max(colorShift, 0), plan.frameCount);
    // The first picture leaves out the last cloud, hence the - 1. The default fields with a shift
    // of 6 give 489 + 2 * 51 * 6 = 1101 draws.
    const double draws = plan.cloudCount - 1 + 2 * blinking * steps;
    return checkCloudWork(draws, cloudDrawWork(plan.cloudSize, plan.cloudBumps, 0, width, height));
}

}  // namespace plaxon
