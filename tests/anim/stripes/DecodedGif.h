#pragma once

#include <string>
#include <vector>

#include "ui/Color.h"

namespace plaxon {

// A GIF file read back with giflib: every frame as full colours, for checking saves.
struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<std::vector<Rgb>> frames;  // row by row from the top
    std::vector<int> delays;               // hundredths of a second
    bool loops = false;                    // has the looping application extension
    int colorTableSize = 0;

    Rgb pixel(int frame, int x, int y) const {
        return frames[static_cast<std::size_t>(frame)]
                     [static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Empty (no frames) when the file cannot be read as a GIF.
DecodedGif decodeGif(const std::string& path);

}  // namespace plaxon
