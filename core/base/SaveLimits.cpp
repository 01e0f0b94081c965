#include "core/base/SaveLimits.h"

namespace plaxon {

namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxFramePixels = 64'000'000;
constexpr std::int64_t kMaxTotalPixels = 4'000'000'000;

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

Status checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what) {
    if (width < 1 || height < 1) {
        return requestError(what + " has no pixels (" + sizeText(width, height) + ")");
    }
    if (width > kMaxSide || height > kMaxSide) {
        return requestError(what + " is too large: " + sizeText(width, height) +
                            " (at most 16384 pixels a side)");
    }
    if (width * height > kMaxFramePixels) {
        return requestError(what + " is too large: " + sizeText(width, height) +
                            " (at most 64 million pixels a frame)");
    }
    return {};
}

Status checkFrameCount(std::int64_t frames) {
    if (frames > kMaxAnimationFrames) {
        return requestError("The animation is too long: " + std::to_string(frames) +
                            " frames (at most " + std::to_string(kMaxAnimationFrames) + ")");
    }
    return {};
}

Status checkFramePixels(std::int64_t width, std::int64_t height, std::int64_t frames) {
    if (width * height * frames > kMaxTotalPixels) {
        return requestError("The animation is too long: " + std::to_string(frames) + " frames of " +
                            sizeText(width, height) + " (at most 4 billion frame pixels in all)");
    }
    return {};
}

}  // namespace plaxon
