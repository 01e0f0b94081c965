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

// Finds the copies in a picture of `width` x `height` pixels (rows packed, no padding):
// greedy with one step of lazy matching, trying first the cheap neighbour distances (the pixel
// to the left, the pixels above) and then a hash chain over earlier pixels. The buffers are
// kept from one picture to the next.
class BackwardReferences {
public:
    const std::vector<PixelToken>& parse(const std::vector<std::uint32_t>& pixels, int width,
                                         int height);

private:
    struct Match {
        std::uint32_t length = 0;
        std::uint32_t distance = 0;
    };
    Match longestMatch(std::size_t at) const;
    void insert(std::size_t at);
    void prepareDistanceCodes(int width);
    std::uint32_t distanceCode(std::uint32_t distance) const;

    const std::uint32_t* pixels_ = nullptr;
    std::size_t count_ = 0;
    std::size_t width_ = 0;
    std::vector<std::int32_t> head_;
    std::vector<std::int32_t> chain_;
    std::vector<std::uint8_t> nearCode_;  // the short code of each distance that has one
    std::vector<PixelToken> tokens_;
};

}  // namespace plaxon
