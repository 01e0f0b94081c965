#pragma once

#include <array>

#include "core/anim/clouds/CloudRandom.h"

namespace plaxon {

// Sixteen radii for the directions 0°, 22.5°, 45°, … (0 right, 4 up, 8 left, 12 down) and a
// seventeenth that repeats the first, so each 22.5° sector reads its two ends.
using RadiusTable = std::array<int, 17>;

// The largest cloud size, bumps, squeeze and gradient a save draws with.
inline constexpr int kCloudCap = 1000;

// One cloud outline: radii between size and size + bumps, widened horizontally by the squeeze.
RadiusTable makeRadiusTable(CloudRandom& random, int size, int bumps, int squeeze);

// Widens a table horizontally: the radii toward 0° and 180° grow most, those toward 90° and
// 270° not at all. A squeeze below 4 changes nothing.
void squeezeRadii(RadiusTable& radii, int squeeze);

// Degrees between neighbouring rays, about one pixel apart at the mean radius. A cloud with
// no mean radius (size 0, bumps 0 or 1) gets the step of a one-pixel radius.
double angularStep(int size, int bumps);

// 0 at the start of a 22.5° sector rising in an S-curve to nearly 1 at its end; phi is the
// angle within the sector in degrees.
double easedFraction(double phi);

// Where one ray of a cloud ends, relative to the centre, in screen coordinates (y down).
struct RayEnd {
    int dx = 0;
    int dy = 0;
    int quadrant = 0;  // 0 right-up, 1 left-up, 2 left-down, 3 right-down
};

// The body's rim at angle theta (degrees), shortened by the edge width.
RayEnd rayEnd(const RadiusTable& radii, double theta, int edgeWidth);

// Offsets (|ox|, |oy|) placed by quadrant: y grows downward on screen.
int quadrantSignX(int quadrant);
int quadrantSignY(int quadrant);

}  // namespace plaxon
