#include "core/save/SizeEstimate.h"

#include <algorithm>
#include <cstdio>

#include "core/anim/AnimationPlan.h"

namespace plaxon {

namespace {

// Header, logical screen, global palette, loop extension and comment.
constexpr std::int64_t kFileHeaderBytes = 900;
// Graphic control extension and image descriptor of each frame; a WebP frame's chunk headers
// are about as large.
constexpr std::int64_t kFrameHeaderBytes = 20;

// Bytes a pixel of noise takes, in tenths.
std::int64_t noiseTenthsPerPixel(AnimationFormat format) {
    switch (format) {
        case AnimationFormat::WebP:
            // Measured: 800 × 800 noise scrolling 800 frames makes a 1.5 GB lossless WebP.
            return 30;
        case AnimationFormat::Gif:
            break;
    }
    // Measured: 1000 × 1000 noise scrolling 1000 frames makes a 1.37 GB GIF.
    return 14;
}

}  // namespace

std::int64_t estimatedAnimationBytes(const AnimationPlan& plan) {
    const std::int64_t width = std::max(plan.width, 0);
    const std::int64_t height = std::max(plan.height, 0);
    const std::int64_t frames = std::max(plan.frameCount, 1);
    const std::int64_t frameBytes =
        width * height * noiseTenthsPerPixel(plan.format) / 10 + kFrameHeaderBytes;
    return kFileHeaderBytes + frames * frameBytes;
}

std::string byteSizeText(std::int64_t bytes) {
    struct Unit {
        double size;
        const char* name;
    };
    constexpr Unit kUnits[] = {{1e12, "TB"}, {1e9, "GB"}, {1e6, "MB"}, {1e3, "kB"}};
    for (const Unit& unit : kUnits) {
        if (static_cast<double>(bytes) >= unit.size) {
            const double amount = static_cast<double>(bytes) / unit.size;
            char text[32];
            std::snprintf(text, sizeof text, amount < 10 ? "%.1f %s" : "%.0f %s", amount,
                          unit.name);
            return text;
        }
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace plaxon
