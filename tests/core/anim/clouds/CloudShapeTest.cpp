/*
 * Checks the geometry of a single cloud, from its random radii to the points where its rays end
 * and the places where it is drawn. A cloud has 16 radii, 22.5° apart, and a seventeenth entry
 * that repeats the first to close the outline. Squeezing widens these radii, the angular step sets
 * how densely rays are cast, and the eased fraction covers one 22.5° sector. The margins then
 * decide when a cloud near an edge needs a copy on the opposite side.
 */
#include "core/anim/clouds/CloudMargins.h"
#include "core/anim/clouds/CloudShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plaxon {
namespace {

struct SqueezeCase {
    int squeeze;
    RadiusTable growth;
};

void PrintTo(const SqueezeCase& c, std::ostream* os) {
    *os << "{squeeze " << c.squeeze << "}";
}

class SqueezeTest : public testing::TestWithParam<SqueezeCase> {};

TEST_P(SqueezeTest, WidensTowardZeroAndHalfTurn) {
    RadiusTable radii{};
    radii.fill(10);
    squeezeRadii(radii, GetParam().squeeze);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(radii[i] - 10, GetParam().growth[i]) << "radius " << i;
    }
}

// Entries 0 and 8 point along the horizontal axis and grow most, while 4 and 12 point vertically
// and do not grow. A squeeze of 3 is still too small to widen anything. The seventeenth entry is
// not compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqueezeTest,
    testing::Values(SqueezeCase{0, {}}, SqueezeCase{3, {}},
                    SqueezeCase{10, {7, 5, 2, 0, 0, 0, 2, 5, 7, 5, 2, 0, 0, 0, 2, 5, 0}},
                    SqueezeCase{20, {19, 13, 7, 1, 0, 1, 7, 13, 19, 13, 7, 1, 0, 1, 7, 13, 0}}));

TEST(RadiusTableTest, RadiiLieBetweenSizeAndSizePlusBumpsAndClose) {
    CloudRandom random(7);
    for (int cloud = 0; cloud < 50; ++cloud) {
        const RadiusTable radii = makeRadiusTable(random, 10, 10, 0);
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_GE(radii[i], 10);
            EXPECT_LE(radii[i], 20);
        }
        EXPECT_EQ(radii[16], radii[0]);
    }
}

TEST(RadiusTableTest, KnownSeedGivesKnownRadii) {
    // Raw values 41, 18467, 6334, 26500 scaled to bumps 10 add 0, 5, 1, 8 to the size.
    CloudRandom random(1);
    const RadiusTable radii = makeRadiusTable(random, 10, 10, 10);
    EXPECT_EQ(radii[0], 10 + 0 + 7);
    EXPECT_EQ(radii[1], 10 + 5 + 5);
    EXPECT_EQ(radii[2], 10 + 1 + 2);
    EXPECT_EQ(radii[3], 10 + 8 + 0);
    // The closing entry repeats the squeezed first radius, 17, and not the bare 10.
    EXPECT_EQ(radii[16], radii[0]);
}

struct StepCase {
    int size;
    int bumps;
    double degrees;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "{size " << c.size << ", bumps " << c.bumps << ", degrees " << c.degrees << "}";
}

class AngularStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(AngularStepTest, StepInDegrees) {
    const double step = angularStep(GetParam().size, GetParam().bumps);
    EXPECT_FALSE(std::isnan(step));
    EXPECT_NEAR(step, GetParam().degrees, 1e-6);
}

// The step is the arcsine of 1 / (size + bumps / 2): 1 / 15 gives 3.82° and 1 / 25 gives 2.29°.
// For sizes below 1 that quotient leaves the arcsine's domain or divides by zero, so the step must
// stay at a quarter turn and not become NaN. The excess of 0.000076 comes from using 3.14159 for
// π.
INSTANTIATE_TEST_SUITE_P(Cases, AngularStepTest,
                         testing::Values(StepCase{10, 10, 3.822557}, StepCase{20, 10, 2.292445},
                                         StepCase{1, 0, 90.000076}, StepCase{0, 1, 90.000076},
                                         StepCase{0, 0, 90.000076}));

// The two halves of the sector do not meet: the fraction jumps from 0.46194 to 1 − 0.46194 =
// 0.53806 at 11.25°.
TEST(EasedFractionTest, RisesWithAStepAtTheMiddle) {
    EXPECT_DOUBLE_EQ(easedFraction(0.0), 0.0);
    EXPECT_NEAR(easedFraction(11.2499999), 0.46194, 1e-5);
    EXPECT_NEAR(easedFraction(11.25), 0.53806, 1e-5);
    EXPECT_NEAR(easedFraction(22.4999999), 1.0, 1e-5);
}

struct RayCase {
    double theta;
    int edgeWidth;
    RayEnd expected;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << "{theta " << c.theta << ", edgeWidth " << c.edgeWidth << "}";
}

class RayEndTest : public testing::TestWithParam<RayCase> {};

// dx and dy are distances without a sign, and the quadrant carries the direction. The edge width
// shortens the ray, so at 315° a radius of 10 less 4 gives 6 × 0.707 = 4.24, drawn as 4. An edge
// wider than the radius still leaves a ray of length 1.
TEST_P(RayEndTest, RimPointByQuadrant) {
    RadiusTable radii{};
    radii.fill(10);
    const RayEnd end = rayEnd(radii, GetParam().theta, GetParam().edgeWidth);
    EXPECT_EQ(end.dx, GetParam().expected.dx);
    EXPECT_EQ(end.dy, GetParam().expected.dy);
    EXPECT_EQ(end.quadrant, GetParam().expected.quadrant);
}

// The degree factor is 3.14159 / 180, so a ray at 90° reaches 9.99999 pixels up, drawn as 9.
INSTANTIATE_TEST_SUITE_P(Cases, RayEndTest,
                         testing::Values(RayCase{0.0, 0, {10, 0, 0}}, RayCase{90.0, 0, {0, 9, 1}},
                                         RayCase{180.0, 0, {9, 0, 2}}, RayCase{225.0, 0, {7, 7, 2}},
                                         RayCase{315.0, 4, {4, 4, 3}}, RayCase{0.0, 20, {1, 0, 0}},
                                         RayCase{360.0, 0, {9, 0, 0}}));

// A copy is made only when the centre lies beyond the size less the margin: 200 − 30 = 170 gets
// none, while 171 gets one at 171 − 200 = −29. A centre near both edges needs four places, the
// last one for the corner.
TEST(WrappedPlacesTest, CopiesNearTheRightAndBottomEdges) {
    const CloudMargins margins = cloudMargins(10, 10, 10);
    EXPECT_EQ(margins.vertical, 20);
    EXPECT_EQ(margins.horizontal, 30);
    using Places = std::vector<CloudPlace>;
    EXPECT_EQ(wrappedPlaces({100, 100}, 200, 200, margins), (Places{{100, 100}}));
    EXPECT_EQ(wrappedPlaces({171, 100}, 200, 200, margins), (Places{{171, 100}, {-29, 100}}));
    EXPECT_EQ(wrappedPlaces({170, 181}, 200, 200, margins), (Places{{170, 181}, {170, -19}}));
    EXPECT_EQ(wrappedPlaces({190, 190}, 200, 200, margins),
              (Places{{190, 190}, {-10, 190}, {190, -10}, {-10, -10}}));
}

// Adding two of these fields would already overflow a 32-bit int. Both margins end at the same
// limit, which is why they are equal.
TEST(WrappedPlacesTest, HugeFieldsSaturate) {
    const CloudMargins margins = cloudMargins(2'000'000'000, 2'000'000'000, 2'000'000'000);
    EXPECT_GT(margins.vertical, 1'000'000);
    EXPECT_EQ(margins.horizontal, margins.vertical);
}

}  // namespace
}  // namespace plaxon
