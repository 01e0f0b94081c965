#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// One step of a picture's pixel stream: a literal pixel, or a copy of `length` pixels from
// earlier in the stream, `distanceCode` naming how far back as the decoder reads it.
struct PixelToken {
    std::uint32_t value;   // the pixel, or the copy's distance code
    std::uint32_t length;  // 0 for a literal
};

// A length or distance code as the decoder reads it: a symbol, then extra bits.
struct PrefixedValue {
    int symbol;
    int extraBits;
    std::uint32_t extra;
};
PrefixedValue prefixedValue(std::uint32_t value);

// What each symbol cost in bits in an earlier parse of the same picture, for choosing between
// literals and copies by what they save.
struct ParseCosts {
    // What a symbol the earlier parse never used is taken to cost: more than any code's.
    static constexpr std::uint8_t kUnseen = 16;

    std::vector<std::uint8_t> literal;   // by the packed pixel's green byte
    std::vector<std::uint8_t> length;    // by length symbol
    std::vector<std::uint8_t> distance;  // by distance symbol
};

// Finds the copies in a picture of `width` x `height` pixels (rows packed, no padding), trying
// first the cheap neighbour distances (the pixel to the left, the pixels above) and then a hash
// chain over earlier pixels. The buffers are kept from one picture to the next.
class BackwardReferences {
public:
    // Greedy with one step of lazy matching; without costs, the longest copy wins.
    const std::vector<PixelToken>& parse(const std::vector<std::uint32_t>& pixels, int width,
                                         int height, const ParseCosts* costs);
    // The parse of fewest bits by `costs` among copies of whole matches (and their shortest
    // starts) from every position, found from the last pixel back to the first.
    const std::vector<PixelToken>& cheapestParse(const std::vector<std::uint32_t>& pixels,
                                                 int width, int height, const ParseCosts& costs);

private:
    struct Match {
        std::uint32_t length = 0;
        std::uint32_t distance = 0;
        int saving = 0;  // bits saved over literals; the length itself without costs
    };
    int savingOf(std::size_t at, std::uint32_t length, std::uint32_t distance) const;
    Match longestMatch(std::size_t at) const;
    void insert(std::size_t at);
    void start(const std::vector<std::uint32_t>& pixels, int width, int height);
    void prepareDistanceCodes(int width);
    std::uint32_t distanceCode(std::uint32_t distance) const;

    const std::uint32_t* pixels_ = nullptr;
    std::size_t count_ = 0;
    std::size_t width_ = 0;
    int hashBits_ = 0;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> chain_;
    std::vector<std::uint32_t> nearDistances_;  // the neighbours tried first, cheapest first
    std::vector<std::uint8_t> nearCode_;        // the short code of each distance that has one
    std::vector<PixelToken> tokens_;
    const ParseCosts* costs_ = nullptr;
    std::vector<std::uint32_t> literalBitsBefore_;  // bits of all literals before each pixel
    std::vector<std::uint64_t> bitsFrom_;           // the cheapest bits from each pixel on
    std::vector<std::uint16_t> stepLength_;         // the step taken there, 0 for a literal
    std::vector<std::uint32_t> stepDistance_;
};

}  // namespace plaxon
