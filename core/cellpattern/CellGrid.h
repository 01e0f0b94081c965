#pragma once

namespace plaxon {

// Truncates toward zero into a pixel position. Values far outside any image are held at a
// bound first, so absurd margins typed by the user cannot overflow the conversion.
int truncToPixel(double value);

// The table's cells as the masks see them: each cell's slot is widened by half the border
// spacing on every side, so slot edges lie in the middle of the spacing between cells.
//
// The pitch is kept in single precision and the coordinates are computed from it in double
// precision; this is what puts the default table's last right edge at 448 rather than 449.
class CellGrid {
public:
    // Rows and columns below 1 count as 1 (the generators never hold less).
    CellGrid(int tableWidth, int tableHeight, int border, int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    float columnWidth() const { return columnWidth_; }
    float rowHeight() const { return rowHeight_; }
    int halfBorder() const { return halfBorder_; }

    // Left edge of the slot of `column` (0 to columns; `columns` gives the last right edge).
    double slotX(int column) const;
    // Top edge of the slot of `row` (0 to rows).
    double slotY(int row) const;

private:
    int rows_;
    int columns_;
    int halfBorder_;
    float columnWidth_;
    float rowHeight_;
};

}  // namespace plaxon
