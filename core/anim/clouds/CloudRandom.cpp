#include "core/anim/clouds/CloudRandom.h"

#include <ctime>

namespace plaxon {

namespace {
// 1 / 32767: scales a raw value so that its largest value maps onto the maximum.
constexpr double kScale = 0.00003051850947599719;
}  // namespace

int CloudRandom::next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

int CloudRandom::valueUpTo(int max) {
    return scaledRandom(next(), max);
}

std::uint32_t CloudRandom::timeSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

int scaledRandom(int r, int max) {
    // The product is exact in 64 bits; widths far beyond 32767 would overflow an int.
    const auto product = static_cast<long long>(r) * max;
    return static_cast<int>(static_cast<double>(product) * kScale);
}

}  // namespace plaxon
