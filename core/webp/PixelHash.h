#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plaxon {

// A 128-bit fingerprint of a picture's pixels and size, to find pictures already encoded. Two
// independent 64-bit lanes make an accidental match of different pictures (about 2^-128 a
// pair) far less likely than a fault of the machine.
struct PixelHash {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const PixelHash& other) const { return a == other.a && b == other.b; }
};

// The fingerprint of `width` x `height` pixels, rows `stride` apart, and of `tag` (what else
// sets the picture apart, such as how it is drawn).
PixelHash hashPixels(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                     std::uint32_t tag);

struct PixelHashKey {
    std::size_t operator()(const PixelHash& hash) const { return static_cast<std::size_t>(hash.a); }
};

}  // namespace plaxon
