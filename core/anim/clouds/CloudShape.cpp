/*
 * Makes and reads the outline of a cloud. makeRadiusTable draws sixteen radii, widens them and
 * closes the ring; rayEnd then finds the rim at an angle by easing between the two neighbouring
 * entries. Its offsets are unsigned, and the quadrant signs turn them into screen directions.
 */
#include "core/anim/clouds/CloudShape.h"

#include <algorithm>
#include <cmath>

namespace plaxon {

namespace {
constexpr double kRandomScale = 0.00003051850947599719;  // 1 / 32767
constexpr double kEighthTurn = 0.39269875;               // 3.14159 / 8
constexpr double kRadPerDeg = 0.01745327777777778;       // 3.14159 / 180
constexpr double kDegPerRad = 57.295827908797776;        // 180 / 3.14159
constexpr double kPerSector = 0.044444444444444446;      // 1 / 22.5
constexpr double kPerQuadrant = 0.011111111111111112;    // 1 / 90
constexpr double kEaseRadPerDeg = 0.10471966666666666;   // 3.14159 / 30

int truncated(double value) {
    return static_cast<int>(value);
}
}  // namespace

RadiusTable makeRadiusTable(CloudRandom& random, int size, int bumps, int squeeze) {
    RadiusTable radii{};
    for (int i = 0; i < 16; ++i) {
        const double product = static_cast<double>(random.next()) * bumps;
        radii[static_cast<std::size_t>(i)] = truncated(product * kRandomScale + size);
    }
    squeezeRadii(radii, squeeze);
    // Copied after the squeeze, which leaves entry 16 alone; otherwise the outline could jump at
    // the full turn.
    radii[16] = radii[0];
    return radii;
}

void squeezeRadii(RadiusTable& radii, int squeeze) {
    const int q = squeeze / 4;
    auto grow = [&radii](int index, double amount) {
        auto& radius = radii[static_cast<std::size_t>(index)];
        radius = truncated(radius + amount);
    };
    // The amount a shrinks from 0° towards 90° and b grows from there towards 180°; each also
    // serves the opposite direction. Squeeze 10 makes q 2, and a radius of 15 at 0° becomes 22, as
    // the product falls just short of 8.
    for (int i = 0; i < 4; ++i) {
        const int k = 4 - i;
        const double a = std::sin(k * kEighthTurn) * (k * q);
        grow(i, a);
        grow(i + 8, a);
        const double b = std::sin(i * kEighthTurn) * (i * q);
        grow(i + 4, b);
        grow(i + 12, b);
    }
}

double angularStep(int size, int bumps) {
    // At least 1 keeps the argument of asin in range; size 10 and bumps 10 give a mean of 15 and a
    // step of about 3.8°.
    const int meanRadius = std::max(bumps / 2 + size, 1);
    return std::asin(1.0 / meanRadius) * kDegPerRad;
}

double easedFraction(double phi) {
    const double t = phi * kPerSector;
    if (t < 0.5) {
        return t * std::sin(phi * kEaseRadPerDeg);
    }
    // Mirrors the first half: 5° gives about 0.11 and 17.5° about 0.89.
    const double rest = 22.5 - phi;
    return 1.0 - rest * std::sin(rest * kEaseRadPerDeg) * kPerSector;
}

RayEnd rayEnd(const RadiusTable& radii, double theta, int edgeWidth) {
    // A ray at a full turn is the ray at 0°; clamping keeps it inside the table.
    const int sector = std::min(truncated(theta * kPerSector), 16);
    const double phi = std::fmod(theta, 22.5);
    const int from = radii[static_cast<std::size_t>(sector)];
    const int to = radii[static_cast<std::size_t>(std::min(sector + 1, 16))];
    // At 30° between radii 15 and 25 with no edge, phi is 7.5 and the eased share about 0.24, so
    // the radius is 17, dx 14 and dy 8.
    int radius = truncated(from + easedFraction(phi) * (to - from) - edgeWidth);
    // An edge wider than the radius leaves a stub of one pixel; a negative length would point the
    // ray backwards.
    if (radius < 0) {
        radius = 1;
    }
    const double a = theta * kRadPerDeg;
    return RayEnd{truncated(radius * std::fabs(std::cos(a))),
                  truncated(radius * std::fabs(std::sin(a))), truncated(theta * kPerQuadrant) % 4};
}

int quadrantSignX(int quadrant) {
    return quadrant == 0 || quadrant == 3 ? 1 : -1;
}
int quadrantSignY(int quadrant) {
    return quadrant <= 1 ? -1 : 1;
}

}  // namespace plaxon
