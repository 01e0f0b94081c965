/*
 * Draws lines, rectangles, rounded shapes and scaled images into pixels held in memory row after
 * row. Lines and outlined shapes use the pen and brush last set, while fillRect and fillSpan are
 * given their colour. Coordinates may lie outside the canvas, so each drawing path clips them,
 * mostly in 64-bit arithmetic, before it touches a pixel. Lines go through walkLine, which chooses
 * the pixels and hands them to a callback; filled shapes are cut into horizontal runs that end in
 * fillSpan.
 */
#include "anim/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "anim/Image.h"

namespace plaxon {

namespace {

// The difference of two int coordinates can need 32 bits, so twice the product of two such
// differences can exceed 64 bits.
__extension__ using Wide = __int128;

// A horizontal run of pixels, both ends included; empty when first > last.
struct Span {
    long long first = 0;
    long long last = -1;
};

// Swaps edges given in the wrong order, so that right - left and bottom - top are not negative
// afterwards. Right and bottom stay exclusive.
Rect normalized(const Rect& box) {
    return {std::min(box.left, box.right), std::min(box.top, box.bottom),
            std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// Calls plot(x, y) for every pixel of the line from `from` to `to` (end excluded) that falls
// inside [minX, maxX] × [minY, maxY]. The pixels depend only on the end points' difference,
// so a line moved by whole pixels covers the moved pixels: parallel neighbours leave no gap.
template <class Plot>
void walkLine(Point from, Point to, long long minX, long long maxX, long long minY, long long maxY,
              Plot&& plot) {
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    // Stepping along the longer axis gives exactly one pixel per step and so no holes. An exact
    // diagonal counts as x-major.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Along the major axis: n steps of sMajor; the minor axis advances by rounding.
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
    // A line of zero length has only its excluded end point, so nothing is plotted.
    if (n == 0) {
        return;
    }
    const long long minorDelta = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long sMajor = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long sMinor = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const long long major0 = xMajor ? from.x : from.y;
    const long long minor0 = xMajor ? from.y : from.x;
    const long long majorMin = xMajor ? minX : minY;
    const long long majorMax = xMajor ? maxX : maxY;
    const long long minorMin = xMajor ? minY : minX;
    const long long minorMax = xMajor ? maxY : maxX;

    // Steps whose major coordinate lies inside.
    long long lo = sMajor > 0 ? majorMin - major0 : major0 - majorMax;
    // Going left from x = 12 on columns 0 to 9, steps 3 to 12 are inside: step 3 is x = 9 and step
    // 12 is x = 0. The clamp to n - 1 below leaves out the end point.
    long long hi = sMajor > 0 ? majorMax - major0 : major0 - majorMin;
    lo = std::max(lo, 0LL);
    hi = std::min(hi, n - 1);
    // Skipping to the visible steps keeps the cost bound to the canvas and not to the length of
    // the line. The double estimate may be slightly too wide, which is harmless because the loop
    // tests each minor coordinate exactly.
    if (minorDelta != 0) {
        // Steps whose minor coordinate lies inside, widened a little against rounding.
        const double perStep = static_cast<double>(minorDelta) / static_cast<double>(n);
        const double a = static_cast<double>(sMinor > 0 ? minorMin - minor0 : minor0 - minorMax);
        const double b = static_cast<double>(sMinor > 0 ? minorMax - minor0 : minor0 - minorMin);
        const double first = std::floor((a - 1) / perStep) - 2;
        const double last = std::ceil((b + 1) / perStep) + 2;
        // The comparison is made in double before the cast. An estimate past hi sets lo to hi + 1,
        // which makes the range empty.
        if (first > static_cast<double>(lo)) {
            lo = first > static_cast<double>(hi) ? hi + 1 : static_cast<long long>(first);
        }
        if (last < static_cast<double>(hi)) {
            hi = last < static_cast<double>(lo) ? lo - 1 : static_cast<long long>(last);
        }
    } else if (minor0 < minorMin || minor0 > minorMax) {
        return;
    }
    if (lo > hi) {
        return;
    }
    // Minor offset at step i: floor((2 i m + n) / 2n), kept as quotient and remainder.
    const Wide start = Wide{2} * lo * minorDelta + n;
    // From (0, 0) to (5, 2), n is 5 and the offset is floor((4i + 5) / 10), so steps 0 to 4 get y
    // = 0, 0, 1, 1, 2. Halves round away from the start: (0, 0) to (2, 1) plots (1, 1), but the
    // reverse line plots (1, 0). Swapping the end points can therefore change the pixels.
    long long q = static_cast<long long>(start / (2 * n));
    long long r = static_cast<long long>(start % (2 * n));
    for (long long i = lo; i <= hi; ++i) {
        const long long major = major0 + sMajor * i;
        const long long minor = minor0 + sMinor * q;
        if (minor >= minorMin && minor <= minorMax) {
            if (xMajor) {
                plot(major, minor);
            } else {
                plot(minor, major);
            }
        }
        r += 2 * minorDelta;
        // One carry is enough, because minorDelta is at most n and r grows by no more than 2n per
        // step.
        if (r >= 2 * n) {
            r -= 2 * n;
            ++q;
        }
    }
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {
    // If either side is zero there are no pixels, and both sides become zero so that the size
    // agrees with the empty array.
    if (pixels_.empty()) {
        width_ = 0;
        height_ = 0;
    }
}

Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kBlack;
    }
    return pixels_[index(x, y)];
}

void Canvas::setPixel(int x, int y, Rgb color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[index(x, y)] = color;
    }
}

void Canvas::fill(Rgb color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

// Both ends are included and may lie far outside the canvas or be reversed; a reversed or
// invisible run draws nothing. The 64-bit ends let callers add pen offsets without overflow.
void Canvas::fillSpan(long long x0, long long x1, int y, Rgb color) {
    if (y < 0 || y >= height_) {
        return;
    }
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, static_cast<long long>(width_) - 1);
    if (x0 > x1) {
        return;
    }
    Rgb* r = row(y);
    std::fill(r + x0, r + x1 + 1, color);
}

// The right and bottom edges are not painted: a box from 2 to 5 fills columns 2, 3 and 4.
void Canvas::fillRect(const Rect& box, Rgb color) {
    const Rect b = normalized(box);
    const int top = std::max(b.top, 0);
    const int bottom = std::min(b.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        fillSpan(b.left, static_cast<long long>(b.right) - 1, y, color);
    }
}

// A width below 1 becomes 1, so the footprint has at least one row and one column.
void Canvas::setPen(Rgb color, int width) {
    penColor_ = color;
    penWidth_ = std::max(width, 1);
}

void Canvas::setBrush(Rgb color) {
    brushColor_ = color;
}

void Canvas::drawLine(Point from, Point to) {
    if (penWidth_ <= 1) {
        drawThinLine(from, to);
    } else {
        drawWideLine(from, to);
    }
}

// The end pixel is left out, and the next lineTo draws it as its start. The last point of a chain
// therefore stays undrawn with a thin pen.
void Canvas::lineTo(Point to) {
    drawLine(current_, to);
    current_ = to;
}

void Canvas::drawThinLine(Point from, Point to) {
    if (empty()) {
        return;
    }
    Rgb* const data = pixels_.data();
    const auto stride = static_cast<std::size_t>(width_);
    const Rgb color = penColor_;
    walkLine(from, to, 0, width_ - 1, 0, height_ - 1, [&](long long x, long long y) {
        data[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] = color;
    });
}

// Returns one pair of first and last x offsets per pen row, top row first. The list is rebuilt
// only when the pen width has changed since the last call, and the reference shows the new
// contents after a rebuild.
const std::vector<std::pair<int, int>>& Canvas::penFootprint() {
    if (footprintWidth_ == penWidth_) {
        return footprint_;
    }
    // A square for the narrow pens, a disc for wider ones.
    const int w = penWidth_;
    // The offsets lo to hi number exactly w. An even pen reaches one pixel further left and up:
    // width 4 gives -2 to 1.
    const int lo = -(w / 2);
    const int hi = (w - 1) / 2;
    const int centre = lo + hi;  // 0 for odd widths, -1 for even
    footprint_.clear();
    for (int oy = lo; oy <= hi; ++oy) {
        int first = hi + 1;
        int last = lo - 1;
        for (int ox = lo; ox <= hi; ++ox) {
            // Doubled coordinates keep the centre of an even pen in integers. At width 4, ex and
            // ey take the values -3, -1, 1 and 3; a corner gives 9 + 9 = 18, above 16, and is
            // dropped, while 9 + 1 = 10 stays. The top row thus covers offsets -1 to 0 and the
            // next one -2 to 1.
            const int ex = 2 * ox - centre;
            const int ey = 2 * oy - centre;
            if (w <= 3 || ex * ex + ey * ey <= w * w) {
                first = std::min(first, ox);
                last = std::max(last, ox);
            }
        }
        footprint_.emplace_back(first, last);
    }
    footprintWidth_ = w;
    return footprint_;
}

void Canvas::drawWideLine(Point from, Point to) {
    if (empty()) {
        return;
    }
    // Row oy - lo of the footprint covers x offsets first to last.
    const std::vector<std::pair<int, int>>& spans = penFootprint();
    // These must match the lo and hi of penFootprint, since spans is indexed by oy - lo.
    const int lo = -(penWidth_ / 2);
    const int hi = (penWidth_ - 1) / 2;
    const Rgb color = penColor_;
    Rgb* const data = pixels_.data();
    const auto stride = static_cast<std::size_t>(width_);
    const long long lastX = static_cast<long long>(width_) - 1;
    const long long lastY = static_cast<long long>(height_) - 1;
    // The limits admit each centre whose footprint can still touch the canvas. With pen width 4 on
    // 100 columns, centres run from -1, which reaches column 0, to 101, which reaches column 99.
    walkLine(from, to, -hi, lastX - lo, -hi, lastY - lo, [&](long long x, long long y) {
        // A footprint that crosses an edge goes through fillSpan, which clips each row. The direct
        // writes below depend on this test, as they do no checks.
        if (x + lo < 0 || x + hi > lastX || y + lo < 0 || y + hi > lastY) {
            for (int oy = lo; oy <= hi; ++oy) {
                const auto& s = spans[static_cast<std::size_t>(oy - lo)];
                fillSpan(x + s.first, x + s.second, static_cast<int>(y + oy), color);
            }
            return;
        }
        // Wholly inside: no clipping. Most lines are drawn with the 2-pixel pen.
        Rgb* p = data + static_cast<std::size_t>(y + lo) * stride + static_cast<std::size_t>(x);
        // Here lo is -1 and hi is 0, so p is the upper right pixel of the 2 by 2 square.
        if (penWidth_ == 2) {
            p[-1] = color;
            p[0] = color;
            p[stride - 1] = color;
            p[stride] = color;
            return;
        }
        for (const auto& s : spans) {
            if (s.first <= s.second) {
                std::fill(p + s.first, p + s.second + 1, color);
            }
            p += stride;
        }
    });
}

void Canvas::drawRectangle(const Rect& box) {
    drawRoundedShape(box, 0, 0);
}

// The ellipse sizes are full diameters, limited to the box. Radii are measured between pixel
// centres, hence the less one: a diameter of 7 gives radius 3. In a box 20 wide a diameter of 50
// gives 9.5, so the left and right arcs share one centre.
void Canvas::drawRoundRect(const Rect& box, int ellipseWidth, int ellipseHeight) {
    const Rect b = normalized(box);
    const long long w = static_cast<long long>(b.right) - b.left;
    const long long h = static_cast<long long>(b.bottom) - b.top;
    const double rx =
        static_cast<double>(std::max(std::min<long long>(ellipseWidth, w) - 1, 0LL)) / 2;
    const double ry =
        static_cast<double>(std::max(std::min<long long>(ellipseHeight, h) - 1, 0LL)) / 2;
    drawRoundedShape(b, rx, ry);
}

// The outline runs through the centres of the box's outer pixels (right and bottom excluded);
// a wide pen spreads over both sides of it.
void Canvas::drawRoundedShape(const Rect& box, double radiusX, double radiusY) {
    const Rect b = normalized(box);
    if (b.right - b.left < 1 || b.bottom - b.top < 1 || empty()) {
        return;
    }
    const long long pl = b.left;
    const long long pt = b.top;
    const long long pr = static_cast<long long>(b.right) - 1;
    const long long pb = static_cast<long long>(b.bottom) - 1;
    // If either radius is zero, all four corners are square.
    const bool round = radiusX > 0 && radiusY > 0;
    const double cxl = static_cast<double>(pl) + radiusX;
    const double cxr = static_cast<double>(pr) - radiusX;
    const double cyt = static_cast<double>(pt) + radiusY;
    const double cyb = static_cast<double>(pb) - radiusY;

    // Row y of the shape grown outward by `grow` pixels (shrunk when negative).
    auto span = [&](long long y, long long grow) -> Span {
        // Growing moves the edges and lengthens both radii but leaves the corner centres in place,
        // so the outlines stay concentric. A shape shrunk to nothing gives first > last, which
        // fillSpan ignores.
        if (y < pt - grow || y > pb + grow) {
            return {};
        }
        const double fy = static_cast<double>(y);
        const double a = radiusX + static_cast<double>(grow);
        const double bb = radiusY + static_cast<double>(grow);
        if (!round || a <= 0 || bb <= 0 || (fy >= cyt && fy <= cyb)) {
            return {pl - grow, pr + grow};
        }
        const double off = fy < cyt ? cyt - fy : fy - cyb;
        if (off > bb) {
            return {};
        }
        // Solves the ellipse equation for the half width at this row's distance from the corner
        // centre. The 1e-9 below keeps a pixel lying exactly on the curve from being lost to
        // floating-point rounding.
        const double half = a * std::sqrt(std::max(0.0, 1 - (off / bb) * (off / bb)));
        return {static_cast<long long>(std::ceil(cxl - half - 1e-9)),
                static_cast<long long>(std::floor(cxr + half + 1e-9))};
    };

    // Outward, the outline pixel itself and inward add up to the pen width: width 4 gives 2 + 1 +
    // 1.
    const long long outward = penWidth_ / 2;
    const long long inward = (penWidth_ - 1) / 2;
    const int top = static_cast<int>(std::max(pt - outward, 0LL));
    const int bottom =
        static_cast<int>(std::min(pb + outward, static_cast<long long>(height_) - 1));
    for (int y = top; y <= bottom; ++y) {
        // The brush fills everything within the one-pixel outline whatever the pen width, so it
        // must come first: a wide pen then paints over the part it covers.
        const Span inside = span(y, -1);
        fillSpan(inside.first, inside.last, y, brushColor_);
        const Span outer = span(y, outward);
        const Span inner = span(y, -inward - 1);
        // No hole on this row, as at the top and bottom edges or when the pen is wider than the
        // shape, so the pen covers the whole run.
        if (inner.first > inner.last) {
            fillSpan(outer.first, outer.last, y, penColor_);
        } else {
            fillSpan(outer.first, inner.first - 1, y, penColor_);
            fillSpan(inner.last + 1, outer.last, y, penColor_);
        }
    }
}

void Canvas::copyFrom(const Canvas& from, const Rect& source, Point to) {
    const Rect s = normalized(source);
    long long sx = s.left;
    long long sy = s.top;
    long long dx = to.x;
    long long dy = to.y;
    long long w = static_cast<long long>(s.right) - s.left;
    long long h = static_cast<long long>(s.bottom) - s.top;
    // Clip the left and top edges on both canvases, then the sizes.
    const long long skipX = std::max({0LL, -sx, -dx});
    // Skipping the same amount on both sides keeps source and target pixels paired. With sx = -3
    // and dx = 2, three columns are skipped, giving sx = 0, dx = 5 and a width smaller by 3.
    const long long skipY = std::max({0LL, -sy, -dy});
    sx += skipX;
    dx += skipX;
    w -= skipX;
    sy += skipY;
    dy += skipY;
    h -= skipY;
    w = std::min({w, from.width_ - sx, width_ - dx});
    h = std::min({h, from.height_ - sy, height_ - dy});
    if (w <= 0 || h <= 0) {
        return;
    }
    const auto count = static_cast<std::size_t>(w) * sizeof(Rgb);
    // Within one canvas, copy rows in the order that never overwrites rows still to be read.
    const bool upward = &from == this && dy > sy;
    // Moving down within one canvas starts at the last row. Overlap inside a single row, when
    // shifting sideways, is left to memmove.
    for (long long k = 0; k < h; ++k) {
        const long long i = upward ? h - 1 - k : k;
        std::memmove(row(static_cast<int>(dy + i)) + dx, from.row(static_cast<int>(sy + i)) + sx,
                     count);
    }
}

void Canvas::drawImage(const Image& image, Point at) {
    drawImage(image, Rect{at.x, at.y, at.x + image.width(), at.y + image.height()});
}

void Canvas::drawImage(const Image& image, const Rect& box) {
    const Rect b = normalized(box);
    const long long dw = static_cast<long long>(b.right) - b.left;
    const long long dh = static_cast<long long>(b.bottom) - b.top;
    if (image.empty() || dw <= 0 || dh <= 0 || empty()) {
        return;
    }
    const int x0 = static_cast<int>(std::max<long long>(b.left, 0));
    const int x1 = static_cast<int>(std::min<long long>(b.right, width_));
    const int y0 = static_cast<int>(std::max<long long>(b.top, 0));
    const int y1 = static_cast<int>(std::min<long long>(b.bottom, height_));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // The source column of each visible target column is worked out once and reused for all rows.
    // It is measured from the unclipped left edge, so clipping does not shift the picture. An
    // image 4 wide in a box 10 wide uses columns 0, 0, 0, 1, 1, 2, 2, 2, 3, 3.
    std::vector<int> sourceX(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        sourceX[static_cast<std::size_t>(x - x0)] =
            static_cast<int>((x - b.left) * static_cast<long long>(image.width()) / dw);
    }
    const std::vector<Rgb>& palette = image.palette();
    const bool direct = image.bitsPerPixel() == 24;
    for (int y = y0; y < y1; ++y) {
        const auto sy = static_cast<int>((y - b.top) * static_cast<long long>(image.height()) / dh);
        Rgb* out = row(y);
        if (direct) {
            const Rgb* in = image.colorRow(sy);
            for (int x = x0; x < x1; ++x) {
                out[x] = in[sourceX[static_cast<std::size_t>(x - x0)]];
            }
        } else {
            const std::uint8_t* in = image.indexRow(sy);
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t i = in[sourceX[static_cast<std::size_t>(x - x0)]];
                // An index beyond the palette's end is drawn black instead of reading past the
                // palette.
                out[x] = i < palette.size() ? palette[i] : kBlack;
            }
        }
    }
}

}  // namespace plaxon
