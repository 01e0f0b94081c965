#pragma once

#include <cstdint>
#include <vector>

#include "core/webp/lossless/BitWriter.h"

namespace plaxon {

// One canonical prefix code of the lossless WebP format, built from symbol counts and written
// in the form the decoder reads: a short list of one or two symbols when that fits, else the
// code lengths themselves coded by a second, smaller prefix code.
class PrefixCode {
public:
    // Lengths of at most 15 bits for an alphabet of counts.size() symbols.
    explicit PrefixCode(const std::vector<std::uint32_t>& counts);

    void writeHeader(BitWriter& out) const;
    void writeSymbol(BitWriter& out, int symbol) const {
        out.put(codes_[static_cast<std::size_t>(symbol)], bits_[static_cast<std::size_t>(symbol)]);
    }
    // Bits the symbol takes (0 for the only symbol of a code), or `unseen` if it has no code.
    int costOf(int symbol, int unseen) const {
        const auto s = static_cast<std::size_t>(symbol);
        return lengths_[s] == 0 ? unseen : bits_[s];
    }

private:
    std::vector<std::uint8_t> lengths_;  // as the header tells them
    std::vector<std::uint8_t> bits_;     // as the symbols are written
    std::vector<std::uint16_t> codes_;   // bit-reversed, ready to put
    std::vector<int> used_;              // symbols with a code, at most two when simple
    bool simple_ = false;
};

// Code lengths of at most `limit` bits for `counts`, a complete prefix code over the symbols
// counted (a single symbol gets length 1).
std::vector<std::uint8_t> limitedCodeLengths(const std::vector<std::uint32_t>& counts, int limit);

}  // namespace plaxon
