#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// When the encoder starts its string table afresh once the table is full (4095 codes).
enum class LzwClear {
    WhenFull,  // at once, as giflib does
    // Not while the full table compresses as well as it did while filling up: codes keep their
    // 12 bits and no strings are added. Smaller on repetitive frames, larger on noisy ones.
    Deferred,
};

// GIF's variable-length LZW compression of one frame's palette indices. It makes the same
// codes as giflib's encoder (a clear code first, the table cleared when it is full), with
// string tables sized for the cache and the search inlined, several times faster.
class LzwEncoder {
public:
    LzwEncoder();

    // Compresses `count` (at least 1) indices of `codeSize` bits (2 to 8; higher bits are
    // ignored) into GIF data sub-blocks: a length byte of 1 to 255, then that many bytes.
    // The code size byte before them and the empty block after them are not included.
    // The codes are giflib's with LzwClear::WhenFull.
    const std::vector<std::uint8_t>& encode(const std::uint8_t* indices, std::size_t count,
                                            int codeSize, LzwClear clear = LzwClear::WhenFull);
    // How often the string table filled up in the last encode; with none, both ways of
    // clearing give the same codes.
    int tableFills() const { return tableFills_; }

private:
    // Writes the sub-blocks into `blocks_`, which has room for them; returns their length.
    template <bool kDirect>
    std::size_t compress(const std::uint8_t* indices, std::size_t count, int codeSize,
                         bool deferred);

    // For small code sizes: the code of the string `code` + `index` at [code << codeSize |
    // index], 0 for none (every string code lies above the clear and end codes), with the
    // slots set since the last clear.
    std::vector<std::uint16_t> direct_;
    std::vector<std::uint32_t> filled_;
    // For larger ones, open addressing on the string (code << 8 | index): each used slot holds
    // the string << 12 | its code, 0 when free.
    std::vector<std::uint32_t> hashed_;
    // Per code, the index last looked up after it and the code that made: images repeat, so
    // this answers most lookups before the hash table.
    std::vector<std::uint16_t> recentIndex_;
    std::vector<std::uint16_t> recentCode_;
    std::vector<std::uint8_t> blocks_;
    int tableFills_ = 0;
};

}  // namespace plaxon
