#include "core/webp/PixelHash.h"

#include <cstring>

namespace plaxon {

namespace {

constexpr std::uint64_t kPrimeA = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kPrimeB = 0xC2B2AE3D27D4EB4FULL;

constexpr std::uint64_t rotate(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Spreads every input bit over the whole word (MurmurHash3's finaliser).
constexpr std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    value ^= value >> 33;
    return value;
}

}  // namespace

PixelHash hashPixels(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                     std::uint32_t tag) {
    const std::uint64_t size =
        static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height);
    std::uint64_t a = mix(size ^ kPrimeA) ^ tag;
    std::uint64_t b = mix(size ^ kPrimeB) + tag;
    const auto take = [&](std::uint64_t word) {
        a = rotate(a ^ word, 31) * kPrimeA;
        b = rotate(b + word, 27) * kPrimeB + a;
    };
    const std::size_t n = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
        std::size_t x = 0;
        for (; x + 2 <= n; x += 2) {
            std::uint64_t word = 0;
            std::memcpy(&word, row + x, sizeof word);
            take(word);
        }
        if (x < n) {
            take(row[x]);
        }
    }
    return {mix(a), mix(b ^ a)};
}

}  // namespace plaxon
