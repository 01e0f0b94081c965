#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Color.h"

namespace plaxon::test {

// One image of a GIF file, decoded with giflib.
struct DecodedFrame {
    std::vector<std::uint8_t> indices;  // row by row from the top
    std::optional<int> transparentIndex;
};

struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;  // the global colour table
    std::vector<DecodedFrame> frames;

    int index(int frame, int x, int y) const {
        return frames[static_cast<std::size_t>(frame)]
            .indices[static_cast<std::size_t>(y * width + x)];
    }
};

// The decoded file, or nothing when giflib cannot read it.
std::optional<DecodedGif> decodeGif(const std::string& path);

}  // namespace plaxon::test
