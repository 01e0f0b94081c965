#pragma once

#include <optional>

#include "core/base/AnimationFormat.h"
#include "core/base/Motion.h"

namespace plaxon {

// How a design's images are written: the animation and its cell pattern file. One value, held
// by the design; the generators, the page and the file set take what they need from it.
struct OutputSettings {
    AnimationFormat format = AnimationFormat::Gif;
    // GIF: spread the error of colours the palette lacks over the neighbouring pixels.
    bool dither = true;
    // WebP: lossy frames at this quality (0 to 100); nothing keeps every frame exact.
    std::optional<int> quality;
    Motion motion = Motion::Frames;
    MotionTiming timing = MotionTiming::Steps;

    bool operator==(const OutputSettings&) const = default;
};

// The best WebP quality; 0 is the smallest file.
inline constexpr int kMaxWebPQuality = 100;

// A quality makes WebP frames lossy; GIF frames are always exact, so a quality with GIF is
// a setting that cannot apply. The one place that rule is kept; callers word it their way.
constexpr bool qualityWithoutWebP(const OutputSettings& output) {
    return output.quality.has_value() && output.format != AnimationFormat::WebP;
}

}  // namespace plaxon
