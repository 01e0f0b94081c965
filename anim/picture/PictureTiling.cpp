/*
 * Picks a whole number of tiles covering the requested side: 100 with tile 30 gives 120.
 */
#include "anim/picture/PictureTiling.h"

namespace plaxon {

int tiledSide(int requested, int tile) {
    if (tile >= requested) {
        return tile;
    }
    return tile * (requested / tile + 1);
}

}  // namespace plaxon
