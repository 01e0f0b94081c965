#pragma once

#include <cstdint>

namespace plaxon {

// The clouds' pseudo-random numbers: a linear congruential generator whose 15-bit results
// drive every radius, colour and position, so one seed reproduces an animation exactly.
class CloudRandom {
public:
    explicit CloudRandom(std::uint32_t seed = 0) : state_(seed) {}

    void seed(std::uint32_t seed) { state_ = seed; }

    // The next value, 0 to 32767.
    int next();

    // The next value scaled to 0..max (max itself only for the largest raw value).
    int valueUpTo(int max);

    // The current time in seconds, the seed used when none is given.
    static std::uint32_t timeSeed();

private:
    std::uint32_t state_;
};

// A raw value r (0..32767) scaled to 0..max, truncated toward zero.
int scaledRandom(int r, int max);

}  // namespace plaxon
