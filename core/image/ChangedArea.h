/*
 * Finds the box by comparing whole rows at once and scanning only the differing ones from both
 * ends, widening one running box as it goes down.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/base/Geometry.h"

namespace plaxon {

// The smallest box inside `area` holding every pixel where the two pictures differ (both
// `stride` pixels a row); empty (right == left) when none does.
template <typename Pixel>
Rect changedArea(const Pixel* before, const Pixel* after, std::size_t stride, const Rect& area) {
    const auto at = [stride](int x, int y) {
        return static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
    };
    const auto span = static_cast<std::size_t>(area.right - area.left) * sizeof(Pixel);
    // Starts inside out, so the first differing row sets every side; if none differs, right stays
    // at or below left.
    Rect found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        const Pixel* a = before + at(area.left, y);
        const Pixel* b = after + at(area.left, y);
        if (std::memcmp(a, b, span) == 0) {
            continue;
        }
        // Neither scan has a bound: both rely on memcmp having found a difference that == sees
        // too. With area.left 10 and changes in columns 12 and 15, first is 2 and last is 5,
        // giving a box from 12 to 16.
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

}  // namespace plaxon
