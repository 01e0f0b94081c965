/*
 * Makes small indexed-colour clips in memory and offers byte-level access to encoded files. Clips
 * take their colours from samplePalette; in a file, `find` locates a four-character code, and
 * read32 and write32 then read or patch little-endian fields at offsets counted from it.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/clips/AviClip.h"

namespace plaxon::testing_clips {

// A grey ramp palette with a few strong colours at the start.
inline std::array<Rgb, 256> samplePalette(std::uint8_t shift = 0) {
    std::array<Rgb, 256> palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        // The cast wraps at 256: with a shift of 10, entry 250 gets level 4.
        const auto level = static_cast<std::uint8_t>(k + shift);
        palette[k] = makeRgb(level, level, level);
    }
    // Set after the ramp, so entries 1 and 2 keep these colours whatever the shift.
    palette[1] = makeRgb(255, 0, 0);
    palette[2] = makeRgb(0, 255, 0);
    return palette;
}

// A stripe moving one pixel right per frame, over a background of index 1.
inline AviClip movingStripe(int width, int height, int frameCount) {
    AviClip clip{width, height, 100'000, {}};
    for (int f = 0; f < frameCount; ++f) {
        AviFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 1),
                       samplePalette()};
        for (int y = 0; y < height; ++y) {
            // Each row holds one stripe pixel, a column further right than the row above and
            // wrapping at the edge: width 8, frame 6, row 3 gives column 1. Its index lies in 10
            // to 209, so it never equals the background's 1.
            frame.pixels[static_cast<std::size_t>(y * width + (f + y) % width)] =
                static_cast<std::uint8_t>(10 + y % 200);
        }
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

// Needs four bytes from `at` on; nothing here checks the range.
inline std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
           (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

inline void write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
}

// Where the four characters `code` first appear in the bytes.
inline std::size_t find(std::span<const std::uint8_t> bytes, const char* code) {
    const auto found =
        std::search(bytes.begin(), bytes.end(), code, code + std::strlen(code),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    // Without a match this is bytes.size(), which is no valid index.
    return static_cast<std::size_t>(found - bytes.begin());
}

}  // namespace plaxon::testing_clips
