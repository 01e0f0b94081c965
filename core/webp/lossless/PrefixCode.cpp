/*
 * Builds Huffman code lengths from symbol counts, turns them into canonical codes, and writes the
 * header from which a decoder rebuilds the same codes. The constructor chooses between the short
 * form and full lengths, and writeHeader() follows that choice. The full form runs the same
 * machinery a second time: the lengths become tokens, and those tokens get a smaller prefix code
 * from limitedCodeLengths() and canonicalCodes(). Codes follow from lengths alone, so both sides
 * must number them identically.
 */
#include "core/webp/lossless/PrefixCode.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace plaxon {

namespace {

constexpr int kMaxCodeLength = 15;
constexpr int kMaxLengthCodeLength = 7;
constexpr int kLengthCodes = 19;
// The order in which the header lists the lengths of the length code. Unused entries at its end
// needn't be written.
constexpr std::array<int, kLengthCodes> kLengthCodeOrder = {17, 18, 0, 1,  2,  3,  4,  5,  16, 6,
                                                            7,  8,  9, 10, 11, 12, 13, 14, 15};
constexpr int kRepeatLength = 16;
constexpr int kShortZeros = 17;
constexpr int kLongZeros = 18;
constexpr std::uint8_t kLengthBeforeAny = 8;  // what a repeat copies before any length was set

// A tree node known by its place in the list; parent is -1 until the node is merged, and stays so
// for the root.
struct Node {
    std::uint64_t weight;
    int parent;
};

// Huffman code lengths for the counted symbols, however long they come out.
int huffmanLengths(const std::vector<std::uint64_t>& weights, std::vector<std::uint8_t>& lengths) {
    // Needs at least one nonzero weight, and `lengths` as long as `weights`.
    std::vector<int> leaves;
    for (std::size_t s = 0; s < weights.size(); ++s) {
        if (weights[s] != 0) {
            leaves.push_back(static_cast<int>(s));
        }
    }
    std::fill(lengths.begin(), lengths.end(), std::uint8_t{0});
    if (leaves.size() == 1) {
        // A lone leaf would be the root, at depth 0, and length 0 means no code.
        lengths[static_cast<std::size_t>(leaves[0])] = 1;
        return 1;
    }
    // Stable, so equal weights keep symbol order and the same counts give the same lengths.
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) {
        return weights[static_cast<std::size_t>(a)] < weights[static_cast<std::size_t>(b)];
    });
    // Leaves come first in the node list, merged nodes after them in the order made; both
    // queues stay sorted, so the two lightest nodes are always at their fronts.
    const std::size_t leafCount = leaves.size();
    std::vector<Node> nodes;
    nodes.reserve(2 * leafCount);
    for (const int s : leaves) {
        nodes.push_back({weights[static_cast<std::size_t>(s)], -1});
    }
    std::size_t nextLeaf = 0;
    std::size_t nextMerged = leafCount;
    const auto takeLightest = [&]() {
        // On a tie the leaf goes first, which keeps the tree shallow and so less likely to break
        // the limit.
        if (nextLeaf < leafCount &&
            (nextMerged >= nodes.size() || nodes[nextLeaf].weight <= nodes[nextMerged].weight)) {
            return nextLeaf++;
        }
        return nextMerged++;
    };
    // Weights 1, 1, 2, 4 merge as 1 + 1 = 2, then 2 + 2 = 4, then 4 + 4 = 8, which gives lengths
    // 3, 3, 2, 1.
    for (std::size_t merges = 1; merges < leafCount; ++merges) {
        const std::size_t a = takeLightest();
        const std::size_t b = takeLightest();
        const int parent = static_cast<int>(nodes.size());
        nodes.push_back({nodes[a].weight + nodes[b].weight, -1});
        nodes[a].parent = parent;
        nodes[b].parent = parent;
    }
    // Parents always come after their children: depths fill in from the root down.
    std::vector<int> depth(nodes.size(), 0);
    // Starts just below the root, the last node, whose depth is already 0.
    for (std::size_t i = nodes.size() - 1; i-- > 0;) {
        depth[i] = depth[static_cast<std::size_t>(nodes[i].parent)] + 1;
    }
    int longest = 0;
    for (std::size_t i = 0; i < leafCount; ++i) {
        lengths[static_cast<std::size_t>(leaves[i])] = static_cast<std::uint8_t>(depth[i]);
        longest = std::max(longest, depth[i]);
    }
    return longest;
}

// Codes of one length are consecutive in symbol order, and a length's first code follows from the
// shorter ones. Lengths must not exceed kMaxCodeLength, or the tables overrun.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    std::array<int, kMaxCodeLength + 1> perLength{};
    for (const std::uint8_t length : lengths) {
        ++perLength[length];
    }
    // Symbols without a code must not push the first codes up.
    perLength[0] = 0;
    std::array<int, kMaxCodeLength + 1> next{};
    int code = 0;
    for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
        // Lengths 1, 2, 3, 3 make the first codes 0, then (0 + 1) << 1 = 10 in binary, then (2 +
        // 1) << 1 = 110, with 111 for the last symbol.
        code = (code + perLength[static_cast<std::size_t>(bits - 1)]) << 1;
        next[static_cast<std::size_t>(bits)] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int length = lengths[s];
        if (length == 0) {
            continue;
        }
        const int value = next[static_cast<std::size_t>(length)]++;
        // The decoder takes a code's first bit from the lowest bit of the stream.
        int reversed = 0;
        for (int i = 0; i < length; ++i) {
            // The top bit moves to the bottom: 110 is stored as 011.
            reversed |= ((value >> i) & 1) << (length - 1 - i);
        }
        codes[s] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

// Symbols 0 to 15 are lengths themselves, 16 to 18 are repeats.
struct LengthToken {
    std::uint8_t symbol;
    std::uint8_t extra;  // the repeat count's extra bits
};

// The code lengths as literal lengths and repeats; a run of zeros at the end is left out.
std::vector<LengthToken> lengthTokens(const std::vector<std::uint8_t>& lengths, std::size_t count) {
    std::vector<LengthToken> tokens;
    std::uint8_t previous = kLengthBeforeAny;
    std::size_t i = 0;
    while (i < count) {
        const std::uint8_t value = lengths[i];
        std::size_t run = 1;
        while (i + run < count && lengths[i + run] == value) {
            ++run;
        }
        i += run;
        if (value == 0) {
            while (run >= 3) {
                // A long run covers 11 to 138 zeros and a short one 3 to 10, so 150 zeros become
                // 138 (extra 127) and 12 (extra 1).
                const std::size_t take = std::min<std::size_t>(run, 138);
                if (take >= 11) {
                    tokens.push_back({kLongZeros, static_cast<std::uint8_t>(take - 11)});
                } else {
                    tokens.push_back({kShortZeros, static_cast<std::uint8_t>(take - 3)});
                }
                run -= take;
            }
        } else {
            // A repeat copies the last nonzero length, even across zeros, so the value is spelled
            // out first unless it is that length already. Nine equal new lengths become one
            // literal, a repeat of 6 and two literals.
            if (value != previous) {
                tokens.push_back({value, 0});
                previous = value;
                --run;
            }
            while (run >= 3) {
                const std::size_t take = std::min<std::size_t>(run, 6);
                tokens.push_back({kRepeatLength, static_cast<std::uint8_t>(take - 3)});
                run -= take;
            }
        }
        // One or two left over are too few for a repeat.
        for (; run > 0; --run) {
            tokens.push_back({value, 0});
        }
    }
    return tokens;
}

int extraBitsOf(int lengthSymbol) {
    switch (lengthSymbol) {
        case kRepeatLength:
            return 2;
        case kShortZeros:
            return 3;
        case kLongZeros:
            return 7;
        default:
            return 0;
    }
}

void writeLengths(BitWriter& out, const std::vector<std::uint8_t>& lengths) {
    std::size_t last = lengths.size();
    while (last > 0 && lengths[last - 1] == 0) {
        --last;
    }
    std::vector<LengthToken> tokens = lengthTokens(lengths, last);
    // The header tells the token count less 2, so fewer than two tokens can't be trimmed and the
    // whole alphabet is described.
    const bool trimmed = last < lengths.size() && tokens.size() >= 2;
    if (!trimmed) {
        tokens = lengthTokens(lengths, lengths.size());
    }
    std::vector<std::uint32_t> counts(kLengthCodes, 0);
    for (const LengthToken& t : tokens) {
        ++counts[t.symbol];
    }
    // The limit of 7 comes from the three bits that hold each of these lengths.
    const std::vector<std::uint8_t> codeLengths = limitedCodeLengths(counts, kMaxLengthCodeLength);
    int written = kLengthCodes;
    // At least four are written, because the count is stored less 4.
    while (written > 4 && codeLengths[static_cast<std::size_t>(
                              kLengthCodeOrder[static_cast<std::size_t>(written - 1)])] == 0) {
        --written;
    }
    out.put(static_cast<std::uint32_t>(written - 4), 4);
    for (int i = 0; i < written; ++i) {
        out.put(
            codeLengths[static_cast<std::size_t>(kLengthCodeOrder[static_cast<std::size_t>(i)])],
            3);
    }
    out.put(trimmed ? 1 : 0, 1);
    if (trimmed) {
        // The count is told in the smallest even number of bits that holds it. For 40 tokens, 38
        // needs 6 bits, and the field before it says (6 - 2) / 2 = 2.
        const std::uint32_t told = static_cast<std::uint32_t>(tokens.size() - 2);
        int bits = 2;
        while (bits < 16 && (told >> bits) != 0) {
            bits += 2;
        }
        out.put(static_cast<std::uint32_t>((bits - 2) / 2), 3);
        out.put(told, bits);
    }
    const std::vector<std::uint16_t> codes = canonicalCodes(codeLengths);
    // A code of one symbol takes no bits at all.
    const bool single = std::count_if(codeLengths.begin(), codeLengths.end(),
                                      [](std::uint8_t l) { return l != 0; }) == 1;
    for (const LengthToken& t : tokens) {
        if (!single) {
            out.put(codes[t.symbol], codeLengths[t.symbol]);
        }
        // Repeat counts are written even when the symbol itself takes no bits.
        out.put(t.extra, extraBitsOf(t.symbol));
    }
}

}  // namespace

std::vector<std::uint8_t> limitedCodeLengths(const std::vector<std::uint32_t>& counts, int limit) {
    std::vector<std::uint8_t> lengths(counts.size(), 0);
    // Wider than the counts, so that sums of them don't overflow in the tree.
    std::vector<std::uint64_t> weights(counts.begin(), counts.end());
    // Raising the rarest counts flattens the tree until it fits within the limit.
    for (std::uint64_t floor = 1;; floor *= 2) {
        if (huffmanLengths(weights, lengths) <= limit) {
            return lengths;
        }
        // Raised from the original counts each time. As the floor doubles, the weights even out
        // and the tree nears a balanced one, so the loop ends as long as `limit` bits can tell the
        // counted symbols apart. Counts 1, 1, 2, 4 with a limit of 2 come out at length 3 first;
        // with a floor of 2 they weigh 2, 2, 2, 4 and all get length 2.
        for (std::size_t s = 0; s < counts.size(); ++s) {
            if (counts[s] != 0) {
                weights[s] = std::max<std::uint64_t>(counts[s], floor);
            }
        }
    }
}

PrefixCode::PrefixCode(const std::vector<std::uint32_t>& counts) {
    constexpr std::size_t kSimpleSymbols = 256;  // a short list names symbols in 8 bits
    for (std::size_t s = 0; s < counts.size(); ++s) {
        if (counts[s] != 0) {
            used_.push_back(static_cast<int>(s));
        }
    }
    if (used_.empty()) {
        // The short form has to name a symbol, so an alphabet with nothing counted names symbol 0.
        // The counts must still have room for it.
        used_.push_back(0);
    }
    simple_ = used_.size() <= 2 && std::all_of(used_.begin(), used_.end(), [](int s) {
                  return static_cast<std::size_t>(s) < kSimpleSymbols;
              });
    if (simple_) {
        // Length 1 for both gives the codes 0 and 1, the lower symbol first, as used_ is in
        // ascending order.
        lengths_.assign(counts.size(), 0);
        for (const int s : used_) {
            lengths_[static_cast<std::size_t>(s)] = 1;
        }
    } else {
        lengths_ = limitedCodeLengths(counts, kMaxCodeLength);
    }
    codes_ = canonicalCodes(lengths_);
    bits_ = lengths_;
    // The decoder reads no bits for a code's only symbol. lengths_ keeps its 1, since the header
    // and costOf() need to see that the symbol has a code.
    if (used_.size() == 1) {
        bits_[static_cast<std::size_t>(used_[0])] = 0;
    }
}

void PrefixCode::writeHeader(BitWriter& out) const {
    out.put(simple_ ? 1 : 0, 1);
    if (!simple_) {
        writeLengths(out, lengths_);
        return;
    }
    // One symbol or two. The first takes a single bit if it is 0 or 1 and eight otherwise, with a
    // flag telling which; the second takes eight.
    out.put(static_cast<std::uint32_t>(used_.size() - 1), 1);
    const auto first = static_cast<std::uint32_t>(used_[0]);
    if (first < 2) {
        out.put(0, 1);
        out.put(first, 1);
    } else {
        out.put(1, 1);
        out.put(first, 8);
    }
    if (used_.size() == 2) {
        out.put(static_cast<std::uint32_t>(used_[1]), 8);
    }
}

}  // namespace plaxon
