/*
 * Computes how near the right and bottom edges a cloud must be to wrap, and where its copies go.
 */
#include "core/anim/clouds/CloudMargins.h"

#include <algorithm>

namespace plaxon {

namespace {
constexpr long long kMarginLimit = 1 << 24;

int saturatedMargin(long long sum) {
    return static_cast<int>(std::min(sum, kMarginLimit));
}
}  // namespace

CloudMargins cloudMargins(int size, int bumps, int squeeze) {
    // Summed in 64 bits, since two large ints could overflow before the cap applies.
    const long long vertical = static_cast<long long>(size) + bumps;
    return CloudMargins{saturatedMargin(vertical), saturatedMargin(vertical + squeeze)};
}

std::vector<CloudPlace> wrappedPlaces(CloudPlace centre, int width, int height,
                                      CloudMargins margins) {
    // With width 200 and a margin of 30, a centre at 180 is 20 from the edge and gets a copy at
    // -20; one at 170 gets none.
    const bool nearRight = static_cast<long long>(width) - centre.x < margins.horizontal;
    const bool nearBottom = static_cast<long long>(height) - centre.y < margins.vertical;
    std::vector<CloudPlace> places{centre};
    if (nearRight) {
        places.push_back({centre.x - width, centre.y});
    }
    if (nearBottom) {
        places.push_back({centre.x, centre.y - height});
    }
    if (nearRight && nearBottom) {
        places.push_back({centre.x - width, centre.y - height});
    }
    return places;
}

}  // namespace plaxon
