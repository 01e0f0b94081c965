#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Color.h"
#include "tests/support/PictureWriters.h"

namespace plaxon::test {

// The picture every loader test reads: 16 x 16, four flat 8 x 8 quadrants, so a JPEG's blocks
// each hold one colour.
inline constexpr int kSide = 16;

inline int quadrant(int x, int y) {
    return (y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0);
}

inline const std::vector<Rgb>& quadrantColors() {
    static const std::vector<Rgb> colors = {makeRgb(200, 30, 40), makeRgb(20, 180, 60),
                                            makeRgb(30, 60, 220), makeRgb(250, 250, 250)};
    return colors;
}

inline Rgb colorAt(int x, int y) {
    return quadrantColors()[static_cast<std::size_t>(quadrant(x, y))];
}

inline Rgb greyAt(int x, int y) {
    const auto level = static_cast<std::uint8_t>(85 * quadrant(x, y));
    return makeRgb(level, level, level);
}

// Two colours: left and right halves.
inline Rgb halvesAt(int x, int y) {
    return quadrantColors()[static_cast<std::size_t>(quadrant(x, y) % 2)];
}

inline Bytes text(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace plaxon::test
