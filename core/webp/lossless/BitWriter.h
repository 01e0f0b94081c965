#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// Bits packed least significant first, as the lossless WebP bitstream reads them.
class BitWriter {
public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    // Appends the low `count` bits of `bits` (count at most 32; higher bits must be zero).
    void put(std::uint32_t bits, int count) {
        pending_ |= static_cast<std::uint64_t>(bits) << used_;
        used_ += count;
        if (used_ >= 32) {
            flushWord();
        }
    }

    // The bytes written, the last one padded with zero bits; the writer is empty afterwards.
    std::vector<std::uint8_t> take();

private:
    void flushWord();

    std::vector<std::uint8_t> bytes_;
    std::uint64_t pending_ = 0;
    int used_ = 0;
};

}  // namespace plaxon
