#include "core/cellpattern/CellBoxes.h"

#include <algorithm>

namespace plaxon {

std::optional<Rect> shapeBox(const CellGrid& grid, int row, int column, int border, int margin) {
    const double left = grid.slotX(column);
    const double top = grid.slotY(row);
    const double right = grid.slotX(column + 1);
    const double bottom = grid.slotY(row + 1);

    if (margin == 0) {
        if (border < 4) {
            // Thin outlines: shift the box up-left by the whole width so neighbours overlap.
            return Rect{truncToPixel(left - border), truncToPixel(top - border),
                        truncToPixel(right), truncToPixel(bottom)};
        }
        const int half = border / 2;
        return Rect{truncToPixel(left - half), truncToPixel(top - half), truncToPixel(right + half),
                    truncToPixel(bottom + half)};
    }
    const bool odd = margin % 2 != 0;
    if (odd && margin < 0) {
        return std::nullopt;
    }
    const int half = margin / 2;
    // The extra pixel on the left and top makes an odd gap between neighbours exact.
    const int extra = odd ? 1 : 0;
    return Rect{truncToPixel(left + half + extra), truncToPixel(top + half + extra),
                truncToPixel(right - half), truncToPixel(bottom - half)};
}

Rect bitmapBox(const CellGrid& grid, int row, int column) {
    const int left = truncToPixel(grid.slotX(column));
    const int top = truncToPixel(grid.slotY(row));
    return Rect{left, top, left + truncToPixel(grid.columnWidth()),
                top + truncToPixel(grid.rowHeight())};
}

int outlinePenWidth(int border) {
    return std::max(border, 1);
}

}  // namespace plaxon
