#include "core/image/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/image/Image.h"

namespace plaxon {

namespace {

__extension__ using Wide = __int128;

// A horizontal run of pixels, both ends included; empty when first > last.
struct Span {
    long long first = 0;
    long long last = -1;
};

Rect normalized(const Rect& box) {
    return {std::min(box.left, box.right), std::min(box.top, box.bottom),
            std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

// Steps first to last of a line; empty when first > last.
struct StepRange {
    long long first = 0;
    long long last = -1;
};

// floor(a / b) for a >= 0 and b > 0, in 64 bits when a fits.
long long quotient(Wide a, long long b) {
    constexpr Wide kMax = 0x7fffffffffffffffLL;
    return a <= kMax ? static_cast<long long>(a) / b : static_cast<long long>(a / b);
}

// The pixels of the line from `from` to `to` (end excluded): n steps along the major axis,
// while the minor axis advances by rounding, floor((2 i m + n) / 2n) at step i. The pixels
// depend only on the end points' difference, so a line moved by whole pixels covers the moved
// pixels: parallel neighbours leave no gap.
class LineSteps {
public:
    LineSteps(Point from, Point to) {
        const long long dx = static_cast<long long>(to.x) - from.x;
        const long long dy = static_cast<long long>(to.y) - from.y;
        xMajor_ = std::llabs(dx) >= std::llabs(dy);
        n_ = xMajor_ ? std::llabs(dx) : std::llabs(dy);
        m_ = xMajor_ ? std::llabs(dy) : std::llabs(dx);
        sMajor_ = (xMajor_ ? dx : dy) > 0 ? 1 : -1;
        sMinor_ = (xMajor_ ? dy : dx) >= 0 ? 1 : -1;
        major0_ = xMajor_ ? from.x : from.y;
        minor0_ = xMajor_ ? from.y : from.x;
    }

    // The steps whose pixel lies inside [minX, maxX] × [minY, maxY]. They are consecutive,
    // since the line runs monotonically on both axes.
    StepRange inside(long long minX, long long maxX, long long minY, long long maxY) const {
        const long long majorMin = xMajor_ ? minX : minY;
        const long long majorMax = xMajor_ ? maxX : maxY;
        const long long minorMin = xMajor_ ? minY : minX;
        const long long minorMax = xMajor_ ? maxY : maxX;
        StepRange steps{sMajor_ > 0 ? majorMin - major0_ : major0_ - majorMax,
                        sMajor_ > 0 ? majorMax - major0_ : major0_ - majorMin};
        steps.first = std::max(steps.first, 0LL);
        steps.last = std::min(steps.last, n_ - 1);
        // Minor offsets allowed, lowest and highest; the offset starts at 0 and never falls.
        const long long low = sMinor_ > 0 ? minorMin - minor0_ : minor0_ - minorMax;
        const long long high = sMinor_ > 0 ? minorMax - minor0_ : minor0_ - minorMin;
        if (high < 0 || low > high || (m_ == 0 && low > 0)) {
            return {};
        }
        if (m_ != 0) {
            const Wide twoN = Wide{2} * n_;
            if (low > 0) {  // the first i with 2 i m + n >= 2 n low
                steps.first = std::max(steps.first, quotient(twoN * low - n_ + 2 * m_ - 1, 2 * m_));
            }
            // The last i with 2 i m + n < 2 n (high + 1).
            steps.last = std::min(steps.last, quotient(twoN * (high + 1) - n_ - 1, 2 * m_));
        }
        return steps;
    }

    // Calls plot(x, y) for each step of `steps`.
    template <class Plot>
    void walk(StepRange steps, Plot&& plot) const {
        if (steps.first > steps.last) {
            return;
        }
        long long q = 0;
        long long r = 0;
        startAt(steps.first, q, r);
        for (long long i = steps.first; i <= steps.last; ++i) {
            const long long major = major0_ + sMajor_ * i;
            const long long minor = minor0_ + sMinor_ * q;
            if (xMajor_) {
                plot(major, minor);
            } else {
                plot(minor, major);
            }
            r += 2 * m_;
            if (r >= 2 * n_) {
                r -= 2 * n_;
                ++q;
            }
        }
    }

    // Calls put(offset) for each step of `steps`, with the offset of its pixel in a canvas of
    // rows `stride` pixels long: no clipping, so the steps must lie inside it.
    template <class Put>
    void walkOffsets(StepRange steps, long long stride, Put&& put) const {
        if (steps.first > steps.last) {
            return;
        }
        long long q = 0;
        long long r = 0;
        startAt(steps.first, q, r);
        const long long major = major0_ + sMajor_ * steps.first;
        const long long minor = minor0_ + sMinor_ * q;
        long long offset = xMajor_ ? minor * stride + major : major * stride + minor;
        const long long majorStep = xMajor_ ? sMajor_ : sMajor_ * stride;
        const long long minorStep = xMajor_ ? sMinor_ * stride : sMinor_;
        for (long long i = steps.first; i <= steps.last; ++i) {
            put(offset);
            offset += majorStep;
            r += 2 * m_;
            if (r >= 2 * n_) {
                r -= 2 * n_;
                offset += minorStep;
            }
        }
    }

private:
    // The minor offset at step i, q, and the remainder r of its division.
    void startAt(long long i, long long& q, long long& r) const {
        const Wide numerator = Wide{2} * i * m_ + n_;
        q = quotient(numerator, 2 * n_);
        r = static_cast<long long>(numerator - Wide{2} * n_ * q);
    }

    bool xMajor_ = true;
    long long n_ = 0;  // steps
    long long m_ = 0;  // the minor axis's distance
    long long sMajor_ = 1;
    long long sMinor_ = 1;
    long long major0_ = 0;
    long long minor0_ = 0;
};

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {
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

void Canvas::fillRect(const Rect& box, Rgb color) {
    const Rect b = normalized(box);
    const int top = std::max(b.top, 0);
    const int bottom = std::min(b.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        fillSpan(b.left, static_cast<long long>(b.right) - 1, y, color);
    }
}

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

void Canvas::lineTo(Point to) {
    drawLine(current_, to);
    current_ = to;
}

void Canvas::drawThinLine(Point from, Point to) {
    if (empty()) {
        return;
    }
    Rgb* const data = pixels_.data();
    const Rgb color = penColor_;
    const LineSteps line(from, to);
    line.walkOffsets(line.inside(0, width_ - 1, 0, height_ - 1), width_,
                     [&](long long at) { data[at] = color; });
}

void Canvas::makeFootprint() {
    // A square for the narrow pens, a disc for wider ones.
    const int w = penWidth_;
    const int lo = -(w / 2);
    const int hi = (w - 1) / 2;
    const int centre = lo + hi;  // 0 for odd widths, -1 for even
    footprint_.clear();
    for (int oy = lo; oy <= hi; ++oy) {
        int first = hi + 1;
        int last = lo - 1;
        for (int ox = lo; ox <= hi; ++ox) {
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
}

void Canvas::drawWideLine(Point from, Point to) {
    if (empty()) {
        return;
    }
    if (footprintWidth_ != penWidth_) {
        makeFootprint();
    }
    const long long lo = -(penWidth_ / 2);
    const long long hi = (penWidth_ - 1) / 2;
    const long long lastX = static_cast<long long>(width_) - 1;
    const long long lastY = static_cast<long long>(height_) - 1;
    const LineSteps line(from, to);
    // The steps whose footprint touches the canvas, and among them those wholly inside it,
    // which need no clipping.
    const StepRange touching = line.inside(-hi, lastX - lo, -hi, lastY - lo);
    const StepRange whole = line.inside(-lo, lastX - hi, -lo, lastY - hi);
    auto clipped = [this](long long x, long long y) { plotFootprintClipped(x, y); };
    if (whole.first > whole.last) {
        line.walk(touching, clipped);
        return;
    }
    line.walk({touching.first, whole.first - 1}, clipped);
    line.walk({whole.last + 1, touching.last}, clipped);

    Rgb* const data = pixels_.data();
    const Rgb color = penColor_;
    const long long stride = width_;
    if (penWidth_ == 2) {  // most lines: a 2 × 2 square above and left of the pixel
        line.walkOffsets(whole, stride, [&](long long at) {
            data[at - stride - 1] = color;
            data[at - stride] = color;
            data[at - 1] = color;
            data[at] = color;
        });
        return;
    }
    line.walkOffsets(whole, stride, [&](long long at) {
        Rgb* p = data + at + lo * stride;
        for (const auto& s : footprint_) {
            if (s.first <= s.second) {
                std::fill(p + s.first, p + s.second + 1, color);
            }
            p += stride;
        }
    });
}

void Canvas::plotFootprintClipped(long long x, long long y) {
    const int lo = -(penWidth_ / 2);
    for (std::size_t row = 0; row < footprint_.size(); ++row) {
        const auto& s = footprint_[row];
        fillSpan(x + s.first, x + s.second, static_cast<int>(y + lo + static_cast<int>(row)),
                 penColor_);
    }
}

void Canvas::drawRectangle(const Rect& box) {
    drawRoundedShape(box, 0, 0);
}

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
    const bool round = radiusX > 0 && radiusY > 0;
    const double cxl = static_cast<double>(pl) + radiusX;
    const double cxr = static_cast<double>(pr) - radiusX;
    const double cyt = static_cast<double>(pt) + radiusY;
    const double cyb = static_cast<double>(pb) - radiusY;

    // Row y of the shape grown outward by `grow` pixels (shrunk when negative).
    auto span = [&](long long y, long long grow) -> Span {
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
        const double half = a * std::sqrt(std::max(0.0, 1 - (off / bb) * (off / bb)));
        return {static_cast<long long>(std::ceil(cxl - half - 1e-9)),
                static_cast<long long>(std::floor(cxr + half + 1e-9))};
    };

    const long long outward = penWidth_ / 2;
    const long long inward = (penWidth_ - 1) / 2;
    const int top = static_cast<int>(std::max(pt - outward, 0LL));
    const int bottom =
        static_cast<int>(std::min(pb + outward, static_cast<long long>(height_) - 1));
    for (int y = top; y <= bottom; ++y) {
        const Span inside = span(y, -1);
        fillSpan(inside.first, inside.last, y, brushColor_);
        const Span outer = span(y, outward);
        const Span inner = span(y, -inward - 1);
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
                out[x] = i < palette.size() ? palette[i] : kBlack;
            }
        }
    }
}

}  // namespace plaxon
