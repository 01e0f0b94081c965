/*
 * Pins down the random numbers behind the clouds: the raw sequence of a seed, its repetition after
 * reseeding, and the scaling to a range.
 */
#include "core/anim/clouds/CloudRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace plaxon {
namespace {

TEST(CloudRandomTest, KnownSeedGivesKnownSequence) {
    CloudRandom random(1);
    std::vector<int> values;
    for (int i = 0; i < 10; ++i) {
        values.push_back(random.next());
    }
    // The exact values matter, not just their repeatability: another sequence would change the
    // clouds of every stored seed.
    EXPECT_EQ(values,
              (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(CloudRandomTest, ReseedingRepeatsTheSequence) {
    CloudRandom random(1234);
    const int first = random.next();
    // The extra draw moves the state further on, so reseeding has to restore it.
    random.next();
    random.seed(1234);
    EXPECT_EQ(random.next(), first);
}

struct ScaledCase {
    int raw;
    int max;
    int expected;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << "{raw " << c.raw << ", max " << c.max << ", expected " << c.expected << "}";
}

class ScaledRandomTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledRandomTest, ScalesAndTruncates) {
    EXPECT_EQ(scaledRandom(GetParam().raw, GetParam().max), GetParam().expected);
}

// The result is raw × max / 32767, truncated, so max itself comes only from raw 32767: 32766 × 5 /
// 32767 is 4.99… and gives 4. The last product exceeds 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ScaledRandomTest,
                         testing::Values(ScaledCase{0, 200, 0}, ScaledCase{32767, 5, 5},
                                         ScaledCase{32766, 5, 4}, ScaledCase{16384, 200, 100},
                                         ScaledCase{32767, 1, 1}, ScaledCase{32766, 1, 0},
                                         ScaledCase{32767, 1000000, 1000000}));

}  // namespace
}  // namespace plaxon
