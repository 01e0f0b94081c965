/*
 * Paints a cloud as a fan of lines from its centre to the rim that rayEnd gives, each lengthened
 * by a fading edge if the style has one, and repeats the whole cloud at its wrapped places.
 */
#include "core/anim/clouds/CloudDrawing.h"

#include <cmath>

namespace plaxon {

namespace {

constexpr double kRadPerDeg = 0.01745327777777778;  // 3.14159 / 180

int fadedChannel(int from, int to, int length, int j) {
    // The step is a whole number, so the fade can end short of the edge colour: 0 to 255 over 4
    // pixels gives 63, 126, 189 and 252.
    return from + ((to - from) / length) * (j + 1);
}

Rgb fadedColor(Rgb from, Rgb to, int length, int j) {
    auto channel = [&](std::uint8_t (*of)(Rgb)) {
        return static_cast<std::uint8_t>(fadedChannel(of(from), of(to), length, j));
    };
    return makeRgb(channel(redOf), channel(greenOf), channel(blueOf));
}

// The rim continued outward for `style.edgeWidth` pixels in 3-pixel strokes, fading from the
// body colour toward the edge colour.
void drawEdgeRay(Canvas& canvas, Point start, double theta, int quadrant, const CloudStyle& style) {
    const int length = style.edgeWidth;
    if (length <= 0) {
        return;
    }
    const double a = theta * kRadPerDeg;
    const double ca = std::fabs(std::cos(a));
    const double sa = std::fabs(std::sin(a));
    Point previous = start;
    for (int j = 0; j < length; ++j) {
        const Point next{start.x + quadrantSignX(quadrant) * static_cast<int>(j * ca),
                         start.y + quadrantSignY(quadrant) * static_cast<int>(j * sa)};
        // Truncated offsets can repeat, and j = 0 always lands on the start; such steps draw
        // nothing.
        if (next.x == previous.x && next.y == previous.y) {
            continue;
        }
        canvas.setPen(fadedColor(style.body, style.edge, length, j), 3);
        canvas.drawLine(previous, next);
        previous = next;
    }
}

}  // namespace

void drawCloud(Canvas& canvas, Point centre, const RadiusTable& radii, const CloudStyle& style) {
    // The step has to be above 0 or the loop never ends; angularStep always returns such a value.
    for (double theta = 0.0; theta <= 360.0; theta += style.step) {
        // The body stops short by the edge width and the edge ray goes on from there: at 0° with
        // radius 20 and edge 5, the body ends at 15 and the edge at 19.
        const RayEnd end = rayEnd(radii, theta, style.edgeWidth);
        const Point rim{centre.x + quadrantSignX(end.quadrant) * end.dx,
                        centre.y + quadrantSignY(end.quadrant) * end.dy};
        canvas.setPen(style.body, 2);
        canvas.drawLine(centre, rim);
        drawEdgeRay(canvas, rim, theta, end.quadrant, style);
    }
}

void drawWrappedCloud(Canvas& canvas, Point centre, const RadiusTable& radii,
                      const CloudStyle& style, CloudMargins margins) {
    for (const CloudPlace& place :
         wrappedPlaces({centre.x, centre.y}, canvas.width(), canvas.height(), margins)) {
        drawCloud(canvas, {place.x, place.y}, radii, style);
    }
}

}  // namespace plaxon
