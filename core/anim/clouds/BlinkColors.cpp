/*
 * Blends a cloud's colour between two others and picks such a pair at random from a palette.
 */
#include "core/anim/clouds/BlinkColors.h"

#include <algorithm>
#include <cstddef>

namespace plaxon {

namespace {
int channelAt(int from, int to, int age, int shift) {
    // The step is divided first and so rounded: 0 to 255 over 6 frames moves by 42, and age 5
    // gives 252.
    return from + ((to - from) / shift) * (age + 1);
}
}  // namespace

Rgb blinkColor(Rgb first, Rgb second, int age, int shift) {
    if (age <= 0) {
        return first;
    }
    // Lands on the exact colour despite the rounding, and keeps a shift of 0 from the division.
    if (age >= shift) {
        return second;
    }
    auto channel = [&](std::uint8_t (*of)(Rgb)) {
        return static_cast<std::uint8_t>(channelAt(of(first), of(second), age, shift));
    };
    return makeRgb(channel(redOf), channel(greenOf), channel(blueOf));
}

CloudColors chooseCloudColors(CloudRandom& random, const std::array<Rgb, 5>& palette, int count) {
    const int n = std::clamp(count, 1, 5);
    const int i1 = std::min(random.valueUpTo(n), n - 1);
    const Rgb first = palette[static_cast<std::size_t>(i1)];
    if (n == 1) {
        return {first, first};
    }
    if (n == 2) {
        return {first, palette[i1 == 0 ? 1u : 0u]};
    }
    int i2 = std::min(random.valueUpTo(n - 1), n - 2);
    // Stepping over the first index keeps the two apart: with i1 = 2 of 5, draws 0 to 3 become 0,
    // 1, 3 and 4.
    if (i2 >= i1) {
        ++i2;
    }
    return {first, palette[static_cast<std::size_t>(i2)]};
}

}  // namespace plaxon
