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
// string tables that stay in the first cache levels and are not cleared whole, and long runs
// of one index followed without a lookup per index.
class LzwEncoder {
public:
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
    // Where a run followed by followRun ends: its last index, and the code of its string.
    struct RunEnd {
        std::size_t last;
        std::uint32_t code;
    };

    // Writes the packed codes into `codes_`, which has room for them; returns their length.
    template <class Table>
    std::size_t compress(Table table, const std::uint8_t* indices, std::size_t count, int codeSize,
                         bool deferred);
    // From the single index at `last` on, follows the run of that index as far as the run
    // strings known allow, learning the next one if the table has it.
    template <class Table>
    RunEnd followRun(Table table, const std::uint8_t* indices, std::size_t count,
                     std::uint32_t mask, std::size_t last);
    // Forgets the run strings of the indices below `indices`.
    void clearRuns(std::uint32_t indices);

    // For code sizes up to 5, the code of every string + index, and per code where it
    // stands there, to clear just those.
    std::vector<std::uint16_t> direct_;
    std::vector<std::uint32_t> slots_;
    // For larger ones, the strings of two indices, the first two longer strings of every
    // string, the others hashed and where those stand, and the tag of the next filling of the
    // first two (see ChildTable); the tables start zeroed, which no tag is.
    std::vector<std::uint16_t> singles_;
    std::vector<std::uint32_t> children_;
    std::vector<std::uint32_t> more_;
    std::vector<std::uint16_t> moreUsed_;
    std::uint32_t tag_ = 1;
    // Per index, the codes of its runs of two indices and more, as far as learnt.
    std::vector<std::vector<std::uint16_t>> runs_;
    // The packed codes before they are cut into sub-blocks.
    std::vector<std::uint8_t> codes_;
    std::vector<std::uint8_t> blocks_;
    int tableFills_ = 0;
};

}  // namespace plaxon
