#include "core/cellpattern/CellBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plaxon {

namespace {

// Box edges are held this far out: beyond any table (at most 16384 pixels a side), yet near
// enough that a box's width and height, and the drawing's sums over them, fit an int.
constexpr std::int64_t kReach = std::int64_t{1} << 28;

// An edge truncated toward zero, as a pixel position; typed margins and borders may put it
// anywhere, so it is computed wide and then clamped.
int edge(double position) {
    const double truncated = std::trunc(std::clamp(position, -2.0 * kReach, 2.0 * kReach));
    return static_cast<int>(std::clamp(static_cast<std::int64_t>(truncated), -kReach, kReach));
}

}  // namespace

std::optional<Rect> shapeBox(const CellGrid& grid, int row, int column, int border, int margin) {
    const double left = grid.slotX(column);
    const double top = grid.slotY(row);
    const double right = grid.slotX(column + 1);
    const double bottom = grid.slotY(row + 1);

    if (margin == 0) {
        if (border < 4) {
            // Thin outlines: shift the box up-left by the whole width so neighbours overlap.
            return Rect{edge(left - border), edge(top - border), edge(right), edge(bottom)};
        }
        const double half = border / 2;
        return Rect{edge(left - half), edge(top - half), edge(right + half), edge(bottom + half)};
    }
    const bool odd = margin % 2 != 0;
    if (odd && margin < 0) {
        return std::nullopt;
    }
    const double half = margin / 2;
    // The extra pixel on the left and top makes an odd gap between neighbours exact.
    const double extra = odd ? 1 : 0;
    return Rect{edge(left + half + extra), edge(top + half + extra), edge(right - half),
                edge(bottom - half)};
}

Rect bitmapBox(const CellGrid& grid, int row, int column) {
    const double left = std::trunc(grid.slotX(column));
    const double top = std::trunc(grid.slotY(row));
    return Rect{edge(left), edge(top),
                edge(left + std::trunc(static_cast<double>(grid.columnWidth()))),
                edge(top + std::trunc(static_cast<double>(grid.rowHeight())))};
}

int outlinePenWidth(int border) {
    return std::max(border, 1);
}

}  // namespace plaxon
