#pragma once

#include "core/anim/clouds/CloudMargins.h"
#include "core/anim/clouds/CloudShape.h"
#include "core/base/Color.h"
#include "core/image/Canvas.h"

namespace plaxon {

// How one cloud is painted: a fan of rays `step` degrees apart in the body colour, each
// continued by an edge ray `edgeWidth` pixels long fading to the edge colour.
struct CloudStyle {
    double step = 1.0;
    int edgeWidth = 0;
    Rgb body = kWhite;
    Rgb edge = kWhite;
};

void drawCloud(Canvas& canvas, Point centre, const RadiusTable& radii, const CloudStyle& style);

// The cloud and the copies that wrap it around the canvas's right and bottom edges.
void drawWrappedCloud(Canvas& canvas, Point centre, const RadiusTable& radii,
                      const CloudStyle& style, CloudMargins margins);

}  // namespace plaxon
