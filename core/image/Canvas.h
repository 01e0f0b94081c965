#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Geometry.h"

namespace plaxon {

class Image;

// A 24-bit drawing surface: pixels are `Rgb` values, stored row by row from the top.
// Every operation clips to the canvas, and coordinates far outside it cost nothing.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = kBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    // Row `y` (0 at the top), `width()` pixels; `y` must lie inside the canvas.
    Rgb* row(int y) { return pixels_.data() + index(0, y); }
    const Rgb* row(int y) const { return pixels_.data() + index(0, y); }

    // Black outside the canvas.
    Rgb pixel(int x, int y) const;
    // Ignored outside the canvas.
    void setPixel(int x, int y, Rgb color);

    void fill(Rgb color);
    void fillRect(const Rect& box, Rgb color);

    // Solid pen for lines and outlines; a width of 0 or 1 draws the thinnest line.
    void setPen(Rgb color, int width = 1);
    // Solid brush for the interiors of rectangles.
    void setBrush(Rgb color);

    // A line from `from` to `to` in the pen; `to` itself is not drawn, so joined lines do not
    // paint their common points twice. Wide pens have round ends.
    void drawLine(Point from, Point to);
    void moveTo(Point at) { current_ = at; }
    // Draws from the current position to `to`, which becomes the current position.
    void lineTo(Point to);

    // Interior filled with the brush, then the outline in the pen centred on the boundary.
    // Boxes given inside out are put right first.
    void drawRectangle(const Rect& box);
    // The same with corners rounded by an ellipse `ellipseWidth` by `ellipseHeight`.
    void drawRoundRect(const Rect& box, int ellipseWidth, int ellipseHeight);

    // Copies `source` (the part of `from` inside it) with its top-left corner at `to`;
    // `from` may be this canvas.
    void copyFrom(const Canvas& from, const Rect& source, Point to);

    // The image at its own size with its top-left corner at `at`.
    void drawImage(const Image& image, Point at);
    // The image stretched (nearest pixel) over `box`.
    void drawImage(const Image& image, const Rect& box);

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void fillSpan(long long x0, long long x1, int y, Rgb color);
    void drawThinLine(Point from, Point to);
    void drawWideLine(Point from, Point to);
    // Makes `footprint_` for the pen's width.
    void makeFootprint();
    // The pen's footprint centred on (x, y), clipped to the canvas.
    void plotFootprintClipped(long long x, long long y);
    void drawRoundedShape(const Rect& box, double radiusX, double radiusY);

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
    Rgb penColor_ = kBlack;
    int penWidth_ = 1;
    // Per row of the pen's footprint, from its top: the first and last x offsets it covers.
    std::vector<std::pair<int, int>> footprint_;
    int footprintWidth_ = 0;  // the pen width `footprint_` was made for
    Rgb brushColor_ = kWhite;
    Point current_;
};

}  // namespace plaxon
