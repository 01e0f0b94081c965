#pragma once

#include <optional>

#include "core/cellpattern/CellGrid.h"
#include "core/image/Canvas.h"

namespace plaxon {

// The box of the shape drawn in cell (row, column) for outline width `border` and outer
// margin `margin`, both as typed. A margin of 0 widens the boxes so neighbouring outlines
// merge into one grid; any other margin leaves exactly that gap between neighbours. An odd
// negative margin has no box: such a cell gets no shape.
std::optional<Rect> shapeBox(const CellGrid& grid, int row, int column, int border, int margin);

// The rectangle the pattern bitmap is stretched into for cell (row, column).
Rect bitmapBox(const CellGrid& grid, int row, int column);

// The pen width for an outline `border` wide: anything below 1 is the thinnest line.
int outlinePenWidth(int border);

}  // namespace plaxon
