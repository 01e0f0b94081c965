#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/base/Color.h"

namespace plaxon {

// Finds the palette entry nearest a colour by squared RGB distance, the lowest index among
// equally near ones, never the reserved entry 0. Colour space is cut into small cubes whose
// answers are worked out together when a colour inside is first met.
class NearestColor {
public:
    // `entries` needs a colour besides the reserved entry 0; any after the 256th are ignored.
    explicit NearestColor(const std::vector<Rgb>& entries);

    std::uint8_t find(Rgb color);

private:
    static constexpr int kSmallBits = 2;
    static constexpr int kSmallSide = 1 << kSmallBits;
    // The answers of a small cube, red varying fastest, then green.
    using Block = std::array<std::uint8_t, kSmallSide * kSmallSide * kSmallSide>;
    // Blocks are kept in chunks that stay put as more are added.
    static constexpr std::uint32_t kChunkSize = 1024;
    using Chunk = std::array<Block, kChunkSize>;

    // Works out the answers of `color`'s small cube, returning the number of their block.
    std::uint32_t learn(Rgb color);
    // The entries that can be nearest to a colour in `color`'s large cube.
    std::span<const std::uint32_t> largeCandidates(Rgb color);

    // Entries packed as their colour with the index in the top byte, the first entry of each
    // colour only.
    std::vector<std::uint32_t> entries_;
    // Per large cube the offset of its list in `lists_`, 0 until met: the count, then the
    // entries that can be nearest to a colour inside. They narrow the small cubes' search.
    std::vector<std::uint32_t> listStarts_;
    std::vector<std::uint32_t> lists_;
    // Per small cube the number of its block, 0 until met (block 0 is unused).
    std::vector<std::uint32_t> blockNumbers_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint32_t blockCount_ = 0;
};

}  // namespace plaxon
