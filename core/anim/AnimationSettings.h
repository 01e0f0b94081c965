#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Color.h"
#include "core/base/OutputSettings.h"

namespace plaxon {

// Every setting of every animation kind; a kind ignores the fields it has no control for.
struct AnimationSettings {
    int width = 0;
    int height = 0;
    int angle = 0;
    int speed = 0;
    int stripes = 0;
    int stripeWidth = 0;
    int stripeDistance = 0;
    bool backgroundStripes = false;
    int colors = 0;
    int cloudSize = 0;
    int cloudBumps = 0;
    int cloudSqueeze = 0;
    int cloudGradient = 0;
    int cloudDistance = 0;
    int cloudsPerSecond = 0;
    int colorShift = 0;
    int length = 0;
    Rgb backgroundColor = kBlack;
    std::array<Rgb, 5> stripeColors{};
    std::array<Rgb, 5> cloudColors{};
    std::string picture;
    // The clouds' seed; nothing draws them with the time.
    std::optional<std::uint32_t> seed;
    // How the animation and its cell pattern file are written.
    OutputSettings output;

    bool operator==(const AnimationSettings&) const = default;
};

}  // namespace plaxon
