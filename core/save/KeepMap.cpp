#include "core/save/KeepMap.h"

#include <algorithm>
#include <cstddef>

#include "core/image/Image.h"

namespace plaxon {

std::vector<std::uint8_t> keepMap(const Image& mask, int width, int height) {
    std::vector<std::uint8_t> keep(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF);
    bool any = false;
    const int columns = std::min(width, mask.width());
    for (int y = 0; y < height; ++y) {
        const int my = y + mask.height() - height;
        if (my < 0 || my >= mask.height()) {
            continue;
        }
        std::uint8_t* out =
            keep.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < columns; ++x) {
            if (mask.color(x, my) == kBlack) {
                out[x] = 0;
                any = true;
            }
        }
    }
    if (!any) {
        keep.clear();
    }
    return keep;
}

}  // namespace plaxon
