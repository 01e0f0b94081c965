#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Color.h"

namespace plaxon {

// One picture of a clip: a palette index per pixel, rows from the top, and the 256 colours
// the indices stand for.
struct AviFrame {
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 256> palette{};
};

// A short 8-bit video: every frame has the clip's size; frames follow each other at a fixed
// interval (100 000 microseconds is 10 frames per second).
struct AviClip {
    int width = 0;
    int height = 0;
    std::uint32_t microsecondsPerFrame = 100'000;
    std::vector<AviFrame> frames;
};

}  // namespace plaxon
