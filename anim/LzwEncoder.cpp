#include "anim/LzwEncoder.h"

#include <algorithm>

namespace plaxon {

namespace {

constexpr std::uint32_t kMaxCode = 4095;  // codes have at most 12 bits
// Up to this code size the strings are found in a direct table of every code and index, at
// most 256 KiB; beyond, in a hash table of four times the codes (64 KiB): half full at most, its
// probes stay short.
constexpr int kMaxDirectCodeSize = 5;
constexpr int kTableBits = 14;
constexpr std::uint32_t kTableSize = 1U << kTableBits;
constexpr std::uint16_t kNoIndex = 0xFFFF;  // no index has more than 8 bits

// Packs codes of growing width into bytes, least significant bit first, cut into sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::uint8_t* out) : start_(out), out_(out) { openBlock(); }

    void put(std::uint32_t code, int bits) {
        bitBuffer_ |= static_cast<std::uint64_t>(code) << bitCount_;
        bitCount_ += bits;
        while (bitCount_ >= 8) {
            byte(static_cast<std::uint8_t>(bitBuffer_));
            bitBuffer_ >>= 8;
            bitCount_ -= 8;
        }
    }

    // Writes the last partial byte and closes the last block; returns the bytes written.
    std::size_t finish() {
        if (bitCount_ > 0) {
            byte(static_cast<std::uint8_t>(bitBuffer_));
        }
        return static_cast<std::size_t>(out_ - start_);
    }

private:
    void openBlock() {
        length_ = out_++;
        *length_ = 0;
    }
    void byte(std::uint8_t value) {
        if (*length_ == 255) {
            openBlock();
        }
        *out_++ = value;
        ++*length_;
    }

    std::uint8_t* start_;
    std::uint8_t* out_;
    std::uint8_t* length_ = nullptr;
    std::uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
};

}  // namespace

LzwEncoder::LzwEncoder()
    : hashed_(kTableSize, 0), recentIndex_(kMaxCode + 1, kNoIndex), recentCode_(kMaxCode + 1, 0) {}

const std::vector<std::uint8_t>& LzwEncoder::encode(const std::uint8_t* indices, std::size_t count,
                                                    int codeSize, LzwClear clear) {
    // At most one code per index plus the clear codes (one per 4000 codes) and the end code,
    // each of 12 bits or fewer, and a length byte for every 255 data bytes.
    const std::size_t codes = count + count / 2048 + 4;
    const std::size_t dataBytes = codes * 12 / 8 + 2;
    blocks_.resize(dataBytes + dataBytes / 255 + 2);
    const bool deferred = clear == LzwClear::Deferred;
    const std::size_t written = codeSize <= kMaxDirectCodeSize
                                    ? compress<true>(indices, count, codeSize, deferred)
                                    : compress<false>(indices, count, codeSize, deferred);
    blocks_.resize(written);
    return blocks_;
}

template <bool kDirect>
std::size_t LzwEncoder::compress(const std::uint8_t* indices, std::size_t count, int codeSize,
                                 bool deferred) {
    const std::uint32_t mask = (1U << codeSize) - 1;
    const std::uint32_t clearCode = 1U << codeSize;
    const std::uint32_t endCode = clearCode + 1;
    const int firstBits = codeSize + 1;
    CodeWriter writer(blocks_.data());
    int bits = firstBits;
    std::uint32_t nextCode = endCode + 1;
    std::uint32_t limit = 1U << bits;  // the first code that needs one more bit
    // After each code, as the decoder does: widen once the next code no longer fits.
    auto put = [&](std::uint32_t code) {
        writer.put(code, bits);
        if (nextCode >= limit) {
            limit = 1U << ++bits;
        }
    };

    if (kDirect && direct_.size() != std::size_t{kMaxCode + 1} << codeSize) {
        direct_.assign(std::size_t{kMaxCode + 1} << codeSize, 0);
    }
    // Plain pointers: the output bytes may alias anything, and the tables' addresses would
    // otherwise be loaded again after every store.
    std::uint16_t* const direct = direct_.data();
    std::uint32_t* const hashed = hashed_.data();
    std::uint16_t* const recentIndex = recentIndex_.data();
    std::uint16_t* const recentCode = recentCode_.data();
    auto clearTable = [&] {
        if (kDirect) {
            for (const std::uint32_t s : filled_) {
                direct[s] = 0;
            }
            filled_.clear();
        } else {
            std::fill(hashed, hashed + kTableSize, 0);
        }
        std::fill(recentIndex, recentIndex + kMaxCode + 1, kNoIndex);
    };
    clearTable();
    put(clearCode);
    tableFills_ = 0;
    // A deferred clear keeps a full table while each window of codes it sends covers as many
    // indices as the codes did on average while the table filled.
    constexpr std::size_t kWindowCodes = 256;
    bool full = false;
    std::size_t epochStart = 0;
    std::size_t epochCodes = 0;
    std::size_t fillPixels = 0;
    std::size_t fillCodes = 0;
    std::size_t windowStart = 0;
    std::size_t windowCodes = 0;
    std::uint32_t current = indices[0] & mask;
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t index = indices[i] & mask;
        std::uint32_t slot = 0;
        std::uint32_t key = 0;
        if (recentIndex[current] == index) {
            current = recentCode[current];
            continue;
        }
        if (kDirect) {
            slot = current << codeSize | index;
            if (direct[slot] != 0) {
                recentIndex[current] = static_cast<std::uint16_t>(index);
                recentCode[current] = direct[slot];
                current = direct[slot];
                continue;
            }
        } else {
            key = current << 8 | index;
            slot = key * 0x9E3779B1U >> (32 - kTableBits);
            std::uint32_t entry = hashed[slot];
            while (entry != 0 && entry >> 12 != key) {
                slot = (slot + 1) & (kTableSize - 1);
                entry = hashed[slot];
            }
            if (entry != 0) {
                recentIndex[current] = static_cast<std::uint16_t>(index);
                recentCode[current] = static_cast<std::uint16_t>(entry & kMaxCode);
                current = entry & kMaxCode;
                continue;
            }
        }
        put(current);
        ++epochCodes;
        const std::uint32_t prefix = current;
        current = index;
        if (full) {
            if (++windowCodes == kWindowCodes) {
                if ((i - windowStart) * fillCodes < fillPixels * kWindowCodes) {
                    put(clearCode);
                    clearTable();
                    bits = firstBits;
                    nextCode = endCode + 1;
                    limit = 1U << bits;
                    full = false;
                    epochStart = i;
                    epochCodes = 0;
                }
                windowStart = i;
                windowCodes = 0;
            }
        } else if (nextCode >= kMaxCode) {
            ++tableFills_;
            if (deferred) {
                full = true;
                fillPixels = i - epochStart;
                fillCodes = epochCodes;
                windowStart = i;
                windowCodes = 0;
            } else {
                put(clearCode);
                clearTable();
                bits = firstBits;
                nextCode = endCode + 1;
                limit = 1U << bits;
            }
        } else {
            recentIndex[prefix] = static_cast<std::uint16_t>(index);
            recentCode[prefix] = static_cast<std::uint16_t>(nextCode);
            if (kDirect) {
                direct[slot] = static_cast<std::uint16_t>(nextCode++);
                filled_.push_back(slot);
            } else {
                hashed[slot] = key << 12 | nextCode++;
            }
        }
    }
    put(current);
    put(endCode);
    const std::size_t written = writer.finish();
    clearTable();
    return written;
}

}  // namespace plaxon
