#include "core/cellpattern/CellGrid.h"

#include <algorithm>

namespace plaxon {

int truncToPixel(double value) {
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

CellGrid::CellGrid(int tableWidth, int tableHeight, int border, int rows, int columns)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      halfBorder_(border / 2),
      columnWidth_(static_cast<float>(tableWidth - border) / static_cast<float>(columns_)),
      rowHeight_(static_cast<float>(tableHeight - border) / static_cast<float>(rows_)) {}

double CellGrid::slotX(int column) const {
    return column * static_cast<double>(columnWidth_) + halfBorder_;
}

double CellGrid::slotY(int row) const {
    return row * static_cast<double>(rowHeight_) + halfBorder_;
}

}  // namespace plaxon
