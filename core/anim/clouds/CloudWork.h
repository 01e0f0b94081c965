#pragma once

#include <cstdint>

#include "core/base/Status.h"

namespace plaxon {

// The work of drawing one cloud, in line pixels and strokes: its rays, each as long as the
// cloud (or the canvas, when that is smaller, since lines are clipped), with their edge
// strokes. Size, bumps and gradient as drawn (capped).
double cloudDrawWork(int size, int bumps, int gradient, int canvasWidth, int canvasHeight);

// Refuses `draws` cloud draws of `perDraw` work each when they would keep a save busy for
// minutes; the message says what to change.
Status checkCloudWork(double draws, double perDraw);

}  // namespace plaxon
