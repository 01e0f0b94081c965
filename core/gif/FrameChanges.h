#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/Geometry.h"

namespace plaxon {

// The palette index that shows what is already on screen; no drawn colour maps to it.
inline constexpr std::uint8_t kTransparentIndex = 0;

// The smallest box inside `area` holding every pixel where the two pictures differ (both
// `stride` pixels a row); empty (right == left) when none does.
template <typename Pixel>
Rect changedArea(const Pixel* before, const Pixel* after, std::size_t stride, const Rect& area) {
    const auto at = [stride](int x, int y) {
        return static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
    };
    const auto span = static_cast<std::size_t>(area.right - area.left) * sizeof(Pixel);
    Rect found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        const Pixel* a = before + at(area.left, y);
        const Pixel* b = after + at(area.left, y);
        if (std::memcmp(a, b, span) == 0) {
            continue;
        }
        int first = 0;
        while (a[first] == b[first]) {
            ++first;
        }
        int last = area.right - area.left - 1;
        while (a[last] == b[last]) {
            --last;
        }
        found.left = std::min(found.left, area.left + first);
        found.right = std::max(found.right, area.left + last + 1);
        found.top = std::min(found.top, y);
        found.bottom = y + 1;
    }
    if (found.right <= found.left) {
        return {area.left, area.top, area.left, area.top};
    }
    return found;
}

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
