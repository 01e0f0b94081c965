#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/webp/lossless/BackwardReferences.h"
#include "core/webp/lossless/BitWriter.h"
#include "core/webp/lossless/PrefixCode.h"

namespace plaxon {

// How the lossless WebP format codes a picture's tokens: five prefix codes (green with the copy
// lengths and the colour cache, red, blue, alpha, distance), then each token with them.

constexpr std::size_t kLiteralSymbols = 256;
constexpr std::size_t kLengthSymbols = 24;
constexpr std::size_t kDistanceSymbols = 40;
// In PixelToken::length: the pixel is the colour cache's entry `value`.
constexpr std::uint32_t kCacheHit = 0xFFFFFFFFU;

// How often each symbol of the five codes occurs.
struct CodeSet {
    explicit CodeSet(int cacheBits);
    void count(const std::vector<PixelToken>& tokens);

    std::vector<std::uint32_t> green;
    std::vector<std::uint32_t> red = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> blue = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> alpha = std::vector<std::uint32_t>(kLiteralSymbols);
    std::vector<std::uint32_t> distance = std::vector<std::uint32_t>(kDistanceSymbols);
};

struct Codes {
    PrefixCode green;
    PrefixCode red;
    PrefixCode blue;
    PrefixCode alpha;
    PrefixCode distance;

    explicit Codes(const CodeSet& counts);
    static Codes of(const std::vector<PixelToken>& tokens, int cacheBits);
};

// The codes, then every token with them.
void writeCoded(BitWriter& out, const std::vector<PixelToken>& tokens, const Codes& codes);

// The stream's first bits: signature, size, whether any pixel is not opaque, version.
void writeImageHeader(BitWriter& out, int width, int height, bool alphaUsed);

// A whole still WebP file around a lossless stream.
std::vector<std::uint8_t> wrapInFile(std::vector<std::uint8_t> stream);

}  // namespace plaxon
