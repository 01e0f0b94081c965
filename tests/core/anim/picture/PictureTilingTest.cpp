/*
 * Checks, as a table of requested side, tile side and result, how tiledSide turns a requested
 * length into a whole number of tiles.
 */
#include "core/anim/picture/PictureTiling.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

struct TilingCase {
    int requested;
    int tile;
    int side;
};

void PrintTo(const TilingCase& c, std::ostream* os) {
    *os << "{requested " << c.requested << ", tile " << c.tile << ", side " << c.side << "}";
}

class TiledSideTest : public testing::TestWithParam<TilingCase> {};

TEST_P(TiledSideTest, WholeTilesBeyondTheRequest) {
    EXPECT_EQ(tiledSide(GetParam().requested, GetParam().tile), GetParam().side);
}

// A request above one tile gives requested / tile + 1 tiles: 200 / 64 = 3, so 4 * 64 = 256. A
// request up to one tile gives just one.
INSTANTIATE_TEST_SUITE_P(Cases, TiledSideTest,
                         testing::Values(TilingCase{200, 64, 256}, TilingCase{192, 64, 256},
                                         TilingCase{256, 64, 320}, TilingCase{64, 64, 64},
                                         TilingCase{50, 64, 64}, TilingCase{5, 300, 300},
                                         TilingCase{200, 48, 240}));

}  // namespace
}  // namespace plaxon
