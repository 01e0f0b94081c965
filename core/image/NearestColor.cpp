#include "core/image/NearestColor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>

namespace plaxon {

namespace {

constexpr int kLargeBits = 4;  // cubes of 16 values a side

// A cube of 2^bits values a side and its place among all of them.
struct Cube {
    Cube(Rgb color, int bits) {
        const int side = 1 << bits;
        for (int k = 0; k < 3; ++k) {
            low[k] = static_cast<int>(color >> 8 * k & 0xFF) & -side;
            high[k] = low[k] + side - 1;
        }
        const int cubes = 256 >> bits;
        index = static_cast<std::size_t>((low[0] >> bits) +
                                         cubes * ((low[1] >> bits) + cubes * (low[2] >> bits)));
    }
    int low[3];
    int high[3];
    std::size_t index;
};

std::size_t cubeIndex(Rgb color, int bits) {
    return Cube(color, bits).index;
}

int channel(std::uint32_t entry, int k) {
    return static_cast<int>(entry >> 8 * k & 0xFF);
}

// Whether entry `a` is nearer than `b`, or as near with the lower index, to every colour of
// the cube. The difference of their squared distances is linear in the colour, so its least
// value is at a corner.
bool outranks(std::uint32_t a, std::uint32_t b, const Cube& cube) {
    int least = 0;
    for (int k = 0; k < 3; ++k) {
        const int va = channel(a, k);
        const int vb = channel(b, k);
        // (c - vb)² - (c - va)² = (va - vb)(2c - va - vb)
        least += std::min((va - vb) * (2 * cube.low[k] - va - vb),
                          (va - vb) * (2 * cube.high[k] - va - vb));
    }
    return least > 0 || (least == 0 && a >> 24 < b >> 24);
}

// The entries of `from` that can be nearest to a colour in the cube, into `out`; their count.
std::size_t candidates(std::span<const std::uint32_t> from, const Cube& cube,
                       std::array<std::uint32_t, 256>& out) {
    // Some entry is at most its farthest distance from any colour of the cube, so only entries
    // no farther from the cube than that can be nearest to one.
    std::array<int, 256> gaps;
    int bound = INT_MAX;
    for (std::size_t e = 0; e < from.size(); ++e) {
        int gap = 0;
        int reach = 0;
        for (int k = 0; k < 3; ++k) {
            const int below = cube.low[k] - channel(from[e], k);
            const int above = channel(from[e], k) - cube.high[k];
            const int outside = std::max({below, above, 0});
            const int farthest = std::max(-below, -above);
            gap += outside * outside;
            reach += farthest * farthest;
        }
        gaps[e] = gap;
        bound = std::min(bound, reach);
    }
    // Nearest to the cube first, with the gap above the entry.
    std::array<std::uint64_t, 256> near;
    std::size_t nearCount = 0;
    for (std::size_t e = 0; e < from.size(); ++e) {
        if (gaps[e] <= bound) {
            near[nearCount++] = std::uint64_t{static_cast<std::uint32_t>(gaps[e])} << 32 | from[e];
        }
    }
    std::sort(near.begin(), near.begin() + static_cast<long>(nearCount));
    // Of those, an entry another outranks all over the cube is never chosen either. The other
    // is no farther from the cube, so it comes first and is kept or outranked by a kept one:
    // checking against those kept so far is enough (a tie of gaps may keep one needlessly).
    std::size_t count = 0;
    for (const std::uint64_t n : std::span(near).first(nearCount)) {
        const auto entry = static_cast<std::uint32_t>(n);
        const auto kept = std::span(out).first(count);
        if (std::none_of(kept.begin(), kept.end(),
                         [&](std::uint32_t other) { return outranks(other, entry, cube); })) {
            out[count++] = entry;
        }
    }
    return count;
}

}  // namespace

NearestColor::NearestColor(const std::vector<Rgb>& entries) {
    // A later entry of an earlier colour is never nearest: the earlier wins the tie.
    for (std::size_t i = 1; i < std::min<std::size_t>(entries.size(), 256); ++i) {
        const auto end = entries.begin() + static_cast<long>(i);
        if (std::find(entries.begin() + 1, end, entries[i]) == end) {
            entries_.push_back(entries[i] | static_cast<std::uint32_t>(i) << 24);
        }
    }
}

std::span<const std::uint32_t> NearestColor::largeCandidates(Rgb color) {
    if (listStarts_.empty()) {
        listStarts_.assign(std::size_t{1} << 3 * (8 - kLargeBits), 0);
        lists_.assign(1, 0);  // offset 0 stands for cubes not met
    }
    const Cube large(color, kLargeBits);
    std::uint32_t& start = listStarts_[large.index];
    if (start == 0) {
        std::array<std::uint32_t, 256> found;
        const std::size_t count = candidates(entries_, large, found);
        start = static_cast<std::uint32_t>(lists_.size());
        lists_.push_back(static_cast<std::uint32_t>(count));
        lists_.insert(lists_.end(), found.begin(), found.begin() + static_cast<long>(count));
    }
    return std::span(lists_).subspan(start + 1, lists_[start]);
}

std::uint32_t NearestColor::learn(Rgb color) {
    const Cube small(color, kSmallBits);
    std::array<std::uint32_t, 256> found;
    const std::size_t count = candidates(largeCandidates(color), small, found);
    // Each answer keeps the distance above the index, so the smallest is the nearest entry,
    // the lowest index among equally near ones.
    std::array<int, std::tuple_size_v<Block>> best;
    best.fill(INT_MAX);
    for (const std::uint32_t entry : std::span(found).first(count)) {
        int squares[3][kSmallSide];
        for (int k = 0; k < 3; ++k) {
            for (int o = 0; o < kSmallSide; ++o) {
                const int d = small.low[k] + o - channel(entry, k);
                squares[k][o] = d * d;
            }
        }
        const auto index = static_cast<int>(entry >> 24);
        auto answer = best.begin();
        for (const int blue : squares[2]) {
            for (const int green : squares[1]) {
                for (const int red : squares[0]) {
                    *answer = std::min(*answer, (blue + green + red) << 8 | index);
                    ++answer;
                }
            }
        }
    }
    if (blockNumbers_.empty()) {
        // Made when first needed: a mapper that only diffuses never looks here.
        blockNumbers_.assign(std::size_t{1} << 3 * (8 - kSmallBits), 0);
        blockCount_ = 1;
    }
    const std::uint32_t number = blockCount_++;
    if (number / kChunkSize == chunks_.size()) {
        chunks_.push_back(std::make_unique<Chunk>());
    }
    Block& block = (*chunks_[number / kChunkSize])[number % kChunkSize];
    std::transform(best.begin(), best.end(), block.begin(),
                   [](int key) { return static_cast<std::uint8_t>(key); });
    blockNumbers_[small.index] = number;
    return number;
}

std::uint8_t NearestColor::find(Rgb color) {
    std::uint32_t number = blockNumbers_.empty() ? 0 : blockNumbers_[cubeIndex(color, kSmallBits)];
    if (number == 0) {
        number = learn(color);
    }
    const int within =
        redOf(color) % kSmallSide +
        kSmallSide * (greenOf(color) % kSmallSide + kSmallSide * (blueOf(color) % kSmallSide));
    return (*chunks_[number / kChunkSize])[number % kChunkSize][static_cast<std::size_t>(within)];
}

}  // namespace plaxon
