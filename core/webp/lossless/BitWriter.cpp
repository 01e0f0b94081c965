/*
 * Moves pending bits into bytes, lowest first: once 32 are waiting four bytes leave, so another 32
 * always fit, and take drains the rest.
 */
#include "core/webp/lossless/BitWriter.h"

#include <utility>

namespace plaxon {

void BitWriter::flushWord() {
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(pending_ >> (8 * i)));
    }
    pending_ >>= 32;
    used_ -= 32;
}

std::vector<std::uint8_t> BitWriter::take() {
    while (used_ > 0) {
        bytes_.push_back(static_cast<std::uint8_t>(pending_));
        pending_ >>= 8;
        used_ -= 8;
    }
    used_ = 0;
    pending_ = 0;
    return std::exchange(bytes_, {});
}

}  // namespace plaxon
