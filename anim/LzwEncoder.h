#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// GIF's variable-length LZW compression of one frame's palette indices. It makes the same
// codes as giflib's encoder (a clear code first, the table cleared when it is full), but finds
// strings in a direct table instead of a hash table, several times faster.
class LzwEncoder {
public:
    LzwEncoder();

    // Compresses `count` (at least 1) indices of `codeSize` bits (2 to 8; higher bits are
    // ignored) into GIF data sub-blocks: a length byte of 1 to 255, then that many bytes.
    // The code size byte before them and the empty block after them are not included.
    const std::vector<std::uint8_t>& encode(const std::uint8_t* indices, std::size_t count,
                                            int codeSize);

private:
    // The code of the string `code` + `index` at [code << codeSize | index]; 0 for none, since
    // every string code lies above the clear and end codes.
    std::vector<std::uint16_t> strings_;
    std::vector<std::uint32_t> filled_;  // the slots set since the last clear
    std::vector<std::uint8_t> blocks_;
};

}  // namespace plaxon
