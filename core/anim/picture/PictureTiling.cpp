#include "core/anim/picture/PictureTiling.h"

namespace plaxon {

std::int64_t tiledSide(int requested, int tile) {
    if (tile >= requested) {
        return tile;
    }
    return std::int64_t{tile} * (requested / tile + 1);
}

}  // namespace plaxon
