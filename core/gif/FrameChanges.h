#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/Geometry.h"
#include "core/image/ChangedArea.h"

namespace plaxon {

// The palette index that shows what is already on screen; no drawn colour maps to it.
inline constexpr std::uint8_t kTransparentIndex = 0;

// One frame as the GIF stores it: a box of the logical screen and its indices, once as they
// show and once with the pixels that did not change set to kTransparentIndex. The encoder
// keeps whichever compresses better.
struct FrameUpdate {
    Rect area;
    std::vector<std::uint8_t> shown;
    std::vector<std::uint8_t> changes;  // empty when every pixel of the box changed
    std::size_t unchanged = 0;          // pixels of the box that did not change
    bool first = false;                 // the whole first frame, which nothing lies under

    int width() const { return area.right - area.left; }
    int height() const { return area.bottom - area.top; }
};

// Turns whole frames of palette indices into the updates of what a viewer has on screen.
class FrameDiffer {
public:
    FrameDiffer(int width, int height);

    // `frame`: width × height indices as the frame shows (cut-away pixels transparent), of
    // which only `bound` may differ from the previous frame. Frame 0 is written whole.
    void update(const std::uint8_t* frame, const Rect& bound, bool first, FrameUpdate& out);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> screen_;  // the indices on screen after the last update
};

}  // namespace plaxon
