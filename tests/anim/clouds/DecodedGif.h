#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Color.h"

namespace plaxon::testing_support {

// One frame of a decoded GIF: palette indices and the colours they stand for.
struct DecodedFrame {
    std::vector<std::uint8_t> indices;
    std::vector<Rgb> colors;
    int delay = 0;
    int disposal = 0;
    std::optional<int> transparent;
};

struct DecodedGif {
    int width = 0;
    int height = 0;
    bool looping = false;
    std::string comment;
    std::vector<DecodedFrame> frames;

    Rgb color(int frame, int x, int y) const;
    bool isTransparent(int frame, int x, int y) const;
};

// Reads a GIF with giflib; nothing when it cannot be read.
std::optional<DecodedGif> decodeGif(const std::string& path);

std::vector<char> fileBytes(const std::string& path);

}  // namespace plaxon::testing_support
