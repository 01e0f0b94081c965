#include "core/gif/LzwEncoder.h"

#include <algorithm>
#include <cstring>

namespace plaxon {

namespace {

constexpr std::uint32_t kMaxCode = 4095;  // codes have at most 12 bits
// Up to this code size a direct table of every code and index (at most 256 KiB) finds the
// strings; beyond, it would miss the cache, and ChildTable does.
constexpr int kMaxDirectCodeSize = 5;

// Which table holds the slot of a Match.
enum class Place { Direct, Child, More };

// A lookup of the string code + index: where the longer string stands or would stand, and
// its code if it is there; `key` is what the table stores with a new one.
struct Match {
    std::uint32_t slot;
    std::uint32_t code;
    std::uint32_t key;
    Place place;
    bool found;
};

// Where a string lengthened by a table's extend stops, and its code.
struct Stop {
    const std::uint8_t* at;
    std::uint32_t code;
};

// For code sizes up to 5: at [index << 12 | code], the code of the string code + index, 0 for
// none (no string has the code 0). Each lookup waits for the code found by the one before,
// not for its index: the row of the index is ready first.
class DirectTable {
public:
    DirectTable(std::uint16_t* codes, std::uint32_t* slots) : codes_(codes), slots_(slots) {}

    Match find(std::uint32_t code, std::uint32_t index) const {
        const std::uint32_t slot = (index << 12) + code;
        const std::uint32_t child = codes_[slot];
        return {slot, child, 0, Place::Direct, child != 0};
    }
    // Lengthens the string `code` by the indices from `next` on while the table has it.
    Stop extend(const std::uint8_t* next, const std::uint8_t* end, std::uint32_t mask,
                std::uint32_t code) const {
        for (; next != end; ++next) {
            const std::uint16_t* row = codes_ + (std::size_t{*next & mask} << 12);
            const std::uint32_t child = row[code];
            if (child == 0) {
                break;
            }
            code = child;
        }
        return {next, code};
    }
    void add(const Match& match, std::uint32_t code) {
        codes_[match.slot] = static_cast<std::uint16_t>(code);
        slots_[code] = match.slot;
    }
    // Clears just the slots of the codes given out: far fewer than the table's.
    void clear(std::uint32_t firstCode, std::uint32_t nextCode) {
        for (std::uint32_t code = firstCode; code < nextCode; ++code) {
            codes_[slots_[code]] = 0;
        }
    }

private:
    std::uint16_t* codes_;
    std::uint32_t* slots_;  // per code, where it stands in codes_
};

// For larger code sizes, three tables. The strings of two indices, the most numerous, stand
// directly at [first << 8 | second] (128 KiB), as tag << 12 | code. Longer ones mostly go on
// in one or two ways: the first two longer strings of every string stand at [code * 2] and
// [code * 2 + 1] (32 KiB), as tag << 28 | index << 12 | code, found without arithmetic before
// the load. Any others are hashed into `more`, as prefix code << 20 | index << 12 | code, 0
// for none.
//
// The tag names the filling of the tables an entry belongs to: starting afresh is taking the
// next tag, instead of clearing 160 KiB. A tag comes back only after the tables were wiped;
// `lastTag` is one no entry has yet.
class ChildTable {
    static constexpr std::uint32_t kTags = 15;  // the bits above a code in 16

public:
    static constexpr std::uint32_t kMoreSlots = 8192;  // at most half full
    static constexpr std::size_t kChildSlots = 2 * (kMaxCode + 1);
    static constexpr std::size_t kSingleSlots = 256 * 256;

    ChildTable(std::uint16_t* singles, std::uint32_t* children, std::uint32_t* more,
               std::uint16_t* moreUsed, std::uint32_t& lastTag, int codeSize)
        : singles_(singles),
          children_(children),
          more_(more),
          moreUsed_(moreUsed),
          lastTag_(lastTag),
          singleCodes_(1U << codeSize),
          singleTag_(lastTag << 12),
          childTag_(lastTag << 28) {}

    Match find(std::uint32_t code, std::uint32_t index) const {
        if (code < singleCodes_) {
            const std::uint32_t slot = code << 8 | index;
            const std::uint32_t child = singles_[slot] ^ singleTag_;
            return {slot, child, singleTag_, Place::Direct, child <= kMaxCode};
        }
        const std::uint32_t key = childTag_ | index << 12;
        const std::uint32_t first = children_[code * 2];
        if ((first ^ key) <= kMaxCode) {
            return {0, first ^ key, 0, Place::Child, true};
        }
        const std::uint32_t second = children_[code * 2 + 1];
        if ((second ^ key) <= kMaxCode) {
            return {0, second ^ key, 0, Place::Child, true};
        }
        // The second slot is used only after the first.
        if ((second ^ childTag_) >> 28 != 0) {
            const std::uint32_t slot = code * 2 + ((first ^ childTag_) >> 28 == 0 ? 1 : 0);
            return {slot, 0, key, Place::Child, false};
        }
        return findMore(code << 20 | index << 12);
    }
    // Lengthens the string `code`, of two indices or more, by the indices from `next` on
    // while its first longer string has them. The loop is short, so that all it needs stays
    // in registers.
    Stop extend(const std::uint8_t* next, const std::uint8_t* end, std::uint32_t mask,
                std::uint32_t code) const {
        for (; next != end; ++next) {
            const std::uint32_t child =
                children_[std::size_t{code} * 2] ^ (childTag_ | (*next & mask) << 12);
            if (child > kMaxCode) {
                break;
            }
            code = child;
        }
        return {next, code};
    }
    void add(const Match& match, std::uint32_t code) {
        if (match.place == Place::Direct) {
            singles_[match.slot] = static_cast<std::uint16_t>(match.key | code);
        } else if (match.place == Place::Child) {
            children_[match.slot] = match.key | code;
        } else {
            more_[match.slot] = match.key | code;
            moreUsed_[moreCount_++] = static_cast<std::uint16_t>(match.slot);
        }
    }
    void clear(std::uint32_t /*firstCode*/, std::uint32_t /*nextCode*/) {
        for (std::uint32_t k = 0; k < moreCount_; ++k) {
            more_[moreUsed_[k]] = 0;
        }
        moreCount_ = 0;
        nextTag();
    }

private:
    Match findMore(std::uint32_t key) const {
        std::uint32_t slot = key * 0x9E3779B1U >> 19;
        for (;;) {
            const std::uint32_t entry = more_[slot];
            if (entry == 0) {
                return {slot, 0, key, Place::More, false};
            }
            if ((entry ^ key) <= kMaxCode) {
                return {slot, entry ^ key, 0, Place::More, true};
            }
            slot = (slot + 1) & (kMoreSlots - 1);
        }
    }
    void nextTag() {
        if (lastTag_ == kTags) {
            std::fill(singles_, singles_ + kSingleSlots, 0);
            std::fill(children_, children_ + kChildSlots, 0);
            lastTag_ = 0;
        }
        ++lastTag_;
        singleTag_ = lastTag_ << 12;
        childTag_ = lastTag_ << 28;
    }

    std::uint16_t* singles_;
    std::uint32_t* children_;
    std::uint32_t* more_;
    std::uint16_t* moreUsed_;  // the slots of more_ in use, to clear just those
    std::uint32_t& lastTag_;
    std::uint32_t singleCodes_;
    std::uint32_t singleTag_;
    std::uint32_t childTag_;
    std::uint32_t moreCount_ = 0;
};

// Packs codes of growing width into bytes, least significant bit first, without a branch. It
// stores eight bytes at a time without checking, so its buffer needs eight bytes to spare.
class CodeWriter {
public:
    explicit CodeWriter(std::uint8_t* out) : start_(out), out_(out) {}

    void put(std::uint32_t code, unsigned bits) {
        buffer_ |= static_cast<std::uint64_t>(code) << count_;
        count_ += bits;
        std::memcpy(out_, &buffer_, sizeof buffer_);
        out_ += count_ >> 3;
        buffer_ >>= count_ & ~7U;
        count_ &= 7;
    }

    // Writes the last partial byte; returns the bytes written.
    std::size_t finish() {
        std::memcpy(out_, &buffer_, sizeof buffer_);
        out_ += (count_ + 7) >> 3;
        return static_cast<std::size_t>(out_ - start_);
    }

private:
    std::uint8_t* start_;
    std::uint8_t* out_;
    std::uint64_t buffer_ = 0;
    unsigned count_ = 0;
};

// Whether the eight indices from `indices` on equal `index` in the bits of `mask`.
bool eightSame(const std::uint8_t* indices, std::uint32_t index, std::uint32_t mask) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    std::uint64_t word = 0;
    std::memcpy(&word, indices, sizeof word);
    return ((word ^ index * kEveryByte) & mask * kEveryByte) == 0;
}

// How many of the first `n` indices equal `index` in the bits of `mask`.
std::size_t sameIndices(const std::uint8_t* indices, std::size_t n, std::uint32_t index,
                        std::uint32_t mask) {
    std::size_t same = 0;
    while (same + 8 <= n && eightSame(indices + same, index, mask)) {
        same += 8;
    }
    while (same < n && (indices[same] & mask) == index) {
        ++same;
    }
    return same;
}

}  // namespace

const std::vector<std::uint8_t>& LzwEncoder::encode(const std::uint8_t* indices, std::size_t count,
                                                    int codeSize, LzwClear clear) {
    // At most one code per index plus the clear codes (one per 4000 codes) and the end code,
    // each of 12 bits or fewer, and the writer's eight spare bytes.
    const std::size_t codes = count + count / 2048 + 4;
    const std::size_t bound = codes * 12 / 8 + 2 + 8;
    if (codes_.size() < bound) {
        codes_.resize(bound);
    }
    const bool deferred = clear == LzwClear::Deferred;
    std::size_t length = 0;
    if (codeSize <= kMaxDirectCodeSize) {
        if (direct_.size() != std::size_t{kMaxCode + 1} << codeSize) {
            direct_.assign(std::size_t{kMaxCode + 1} << codeSize, 0);
            slots_.resize(kMaxCode + 1);
        }
        length = compress(DirectTable(direct_.data(), slots_.data()), indices, count, codeSize,
                          deferred);
    } else {
        if (singles_.empty()) {
            singles_.resize(ChildTable::kSingleSlots);
            children_.resize(ChildTable::kChildSlots);
            more_.resize(ChildTable::kMoreSlots);
            moreUsed_.resize(kMaxCode + 1);
        }
        length = compress(ChildTable(singles_.data(), children_.data(), more_.data(),
                                     moreUsed_.data(), tag_, codeSize),
                          indices, count, codeSize, deferred);
    }
    // Sub-blocks of 255 bytes, each after its length byte.
    blocks_.resize(length + (length + 254) / 255);
    std::uint8_t* out = blocks_.data();
    for (std::size_t at = 0; at < length; at += 255) {
        const std::size_t n = std::min<std::size_t>(255, length - at);
        *out++ = static_cast<std::uint8_t>(n);
        std::memcpy(out, codes_.data() + at, n);
        out += n;
    }
    return blocks_;
}

// The table comes by value: were its address taken, the compiler would reload its pointers
// after every store of packed codes, which may alias anything.
template <class Table>
LzwEncoder::RunEnd LzwEncoder::followRun(const Table table, const std::uint8_t* indices,
                                         std::size_t count, std::uint32_t mask, std::size_t last) {
    const std::uint32_t index = indices[last] & mask;
    std::vector<std::uint16_t>& run = runs_[index];  // the codes of index * 2, * 3 ...
    std::size_t length = 1;                          // the string is index * length
    std::uint32_t code = index;
    for (;;) {
        // Straight to the longest run string learnt that the indices cover.
        const std::size_t learnt = run.size() + 1;
        const std::size_t same = sameIndices(
            indices + last + 1, std::min(learnt - length, count - last - 1), index, mask);
        length += same;
        last += same;
        if (length > 1) {
            code = run[length - 2];
        }
        if (length < learnt || last + 1 == count || (indices[last + 1] & mask) != index) {
            return {last, code};
        }
        // The run goes on: the table may have the next run string, else the caller adds it.
        const Match match = table.find(code, index);
        if (!match.found) {
            return {last, code};
        }
        run.push_back(static_cast<std::uint16_t>(match.code));
    }
}

void LzwEncoder::clearRuns(std::uint32_t indices) {
    for (std::uint32_t index = 0; index < indices; ++index) {
        runs_[index].clear();
    }
}

// The hot variables stay local and uncaptured, for the same reason as in followRun.
template <class Table>
std::size_t LzwEncoder::compress(Table table, const std::uint8_t* indices, std::size_t count,
                                 int codeSize, bool deferred) {
    const std::uint32_t mask = (1U << codeSize) - 1;
    const std::uint32_t clearCode = 1U << codeSize;
    const std::uint32_t endCode = clearCode + 1;
    const std::uint32_t firstCode = endCode + 1;
    const unsigned firstBits = static_cast<unsigned>(codeSize) + 1;
    if (runs_.size() < clearCode) {
        runs_.resize(clearCode);
    }
    clearRuns(clearCode);
    CodeWriter writer(codes_.data());
    std::uint32_t nextCode = firstCode;
    // The width of the codes, as the decoder widens them: the next code must fit.
    unsigned bits = firstBits;
    std::uint32_t limit = 1U << bits;
    writer.put(clearCode, bits);
    tableFills_ = 0;
    const std::uint8_t* const end = indices + count;
    // A code sent before the last eight indices may start a run worth following: the eight
    // indices after it equal it.
    const std::uint8_t* const runsEnd = count > 8 ? end - 8 : indices;
    // A deferred clear keeps a full table while each window of codes it sends covers as many
    // indices as the codes did on average while the table filled.
    constexpr std::size_t kWindowCodes = 256;
    const std::size_t fillCodes = kMaxCode - endCode;
    const std::uint8_t* epochStart = indices;
    std::uint32_t code = indices[0] & mask;
    const std::uint8_t* at = indices + 1;  // the index after the string
    // Strings this long or longer mostly go on: a tight loop lengthens them.
    constexpr std::uint32_t kLongString = 3;
    std::uint32_t length = 1;  // of the string, counted up to kLongString
    while (at != end) {
        for (; at != end; ++at) {
            const std::uint32_t index = *at & mask;
            const Match match = table.find(code, index);
            if (match.found) {
                code = match.code;
                if (++length >= kLongString) {
                    const Stop stop = table.extend(at + 1, end, mask, code);
                    at = stop.at - 1;
                    code = stop.code;
                }
                continue;
            }
            if (nextCode == kMaxCode) [[unlikely]] {
                break;
            }
            writer.put(code, bits);
            table.add(match, nextCode);
            if (++nextCode > limit) [[unlikely]] {
                ++bits;
                limit <<= 1;
            }
            code = index;
            length = 1;
            if (at < runsEnd && (at[8] & mask) == index && eightSame(at + 1, index, mask)) {
                const RunEnd run =
                    followRun(table, indices, count, mask, static_cast<std::size_t>(at - indices));
                at = indices + run.last;
                code = run.code;
                length = kLongString;
            }
        }
        if (at == end) {
            break;
        }
        // The table is full.
        writer.put(code, bits);
        code = *at & mask;
        length = 1;
        ++tableFills_;
        bool restart = !deferred;
        if (deferred) {
            const auto fillPixels = static_cast<std::size_t>(at - epochStart);
            const std::uint8_t* windowStart = at;
            std::size_t windowCodes = 0;
            while (++at != end) {
                const std::uint32_t index = *at & mask;
                const Match match = table.find(code, index);
                if (match.found) {
                    code = match.code;
                    if (++length >= kLongString) {
                        const Stop stop = table.extend(at + 1, end, mask, code);
                        at = stop.at - 1;
                        code = stop.code;
                    }
                    continue;
                }
                writer.put(code, bits);
                code = index;
                length = 1;
                if (++windowCodes == kWindowCodes) [[unlikely]] {
                    const auto windowPixels = static_cast<std::size_t>(at - windowStart);
                    restart = windowPixels * fillCodes < fillPixels * kWindowCodes;
                    if (restart) {
                        epochStart = at;
                        break;
                    }
                    windowStart = at;
                    windowCodes = 0;
                }
                if (at < runsEnd && (at[8] & mask) == index && eightSame(at + 1, index, mask)) {
                    const RunEnd run = followRun(table, indices, count, mask,
                                                 static_cast<std::size_t>(at - indices));
                    at = indices + run.last;
                    code = run.code;
                    length = kLongString;
                }
            }
        }
        if (!restart) {
            break;
        }
        writer.put(clearCode, bits);
        clearRuns(clearCode);
        table.clear(firstCode, nextCode);
        nextCode = firstCode;
        bits = firstBits;
        limit = 1U << bits;
        ++at;
    }
    writer.put(code, bits);
    writer.put(endCode, nextCode == limit ? bits + 1 : bits);
    table.clear(firstCode, nextCode);
    return writer.finish();
}

}  // namespace plaxon
