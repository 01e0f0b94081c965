/*
 * Turns a packed picture into literals and copies for a lossless WebP stream. Both public parses
 * begin with start, which points at the caller's pixels, clears the hash table and derives the
 * short distance codes from the width. The parse method then walks forward, inserting positions as
 * it passes them, while cheapestParse inserts the whole picture first and solves it from the last
 * pixel back. Both return the same token buffer, so a result holds only until the next parse on
 * that object.
 */
#include "core/webp/lossless/BackwardReferences.h"

#include <algorithm>
#include <array>

namespace plaxon {

namespace {

constexpr std::uint32_t kMinLength = 3;
constexpr std::uint32_t kMaxLength = 4096;
constexpr std::size_t kNearCodes = 120;
// A distance without a short code is coded as itself plus 120, so this limit keeps the largest
// code at 2^20.
constexpr std::size_t kMaxDistance = (std::size_t{1} << 20) - kNearCodes;
constexpr int kMaxHashBits = 16;
constexpr int kMinHashBits = 8;
constexpr std::size_t kNearTried = 16;
constexpr int kChainSteps = 24;
// A match at least this long is taken without looking one pixel further.
constexpr std::uint32_t kLazyEnough = 64;

struct Offset {
    int dx;
    int dy;
};
// The decoder's table of short distance codes: code i + 1 copies from dx pixels to the left
// (right when negative) and dy rows up.
constexpr std::array<Offset, kNearCodes> kNearOffsets = {{
    {0, 1},  {1, 0},  {1, 1},  {-1, 1}, {0, 2},  {2, 0},  {1, 2},  {-1, 2}, {2, 1},  {-2, 1},
    {2, 2},  {-2, 2}, {0, 3},  {3, 0},  {1, 3},  {-1, 3}, {3, 1},  {-3, 1}, {2, 3},  {-2, 3},
    {3, 2},  {-3, 2}, {0, 4},  {4, 0},  {1, 4},  {-1, 4}, {4, 1},  {-4, 1}, {3, 3},  {-3, 3},
    {2, 4},  {-2, 4}, {4, 2},  {-4, 2}, {0, 5},  {3, 4},  {-3, 4}, {4, 3},  {-4, 3}, {5, 0},
    {1, 5},  {-1, 5}, {5, 1},  {-5, 1}, {2, 5},  {-2, 5}, {5, 2},  {-5, 2}, {4, 4},  {-4, 4},
    {3, 5},  {-3, 5}, {5, 3},  {-5, 3}, {0, 6},  {6, 0},  {1, 6},  {-1, 6}, {6, 1},  {-6, 1},
    {2, 6},  {-2, 6}, {6, 2},  {-6, 2}, {4, 5},  {-4, 5}, {5, 4},  {-5, 4}, {3, 6},  {-3, 6},
    {6, 3},  {-6, 3}, {0, 7},  {7, 0},  {1, 7},  {-1, 7}, {5, 5},  {-5, 5}, {7, 1},  {-7, 1},
    {4, 6},  {-4, 6}, {6, 4},  {-6, 4}, {2, 7},  {-2, 7}, {7, 2},  {-7, 2}, {3, 7},  {-3, 7},
    {7, 3},  {-7, 3}, {5, 6},  {-5, 6}, {6, 5},  {-6, 5}, {8, 0},  {4, 7},  {-4, 7}, {7, 4},
    {-7, 4}, {8, 1},  {8, 2},  {6, 6},  {-6, 6}, {8, 3},  {5, 7},  {-5, 7}, {7, 5},  {-7, 5},
    {8, 4},  {6, 7},  {-6, 7}, {7, 6},  {-7, 6}, {8, 5},  {7, 7},  {-7, 7}, {8, 6},  {8, 7},
}};

// Reads three pixels, so callers first check that two more follow. Different pixels can share a
// hash, which is why every candidate is still compared pixel by pixel.
std::uint32_t hashAt(const std::uint32_t* p, int hashBits) {
    const std::uint32_t h = (p[0] * 0x9E3779B1U) ^ (p[1] * 0x85EBCA77U) ^ (p[2] * 0xC2B2AE3DU);
    return h >> (32 - hashBits);
}

}  // namespace

// Takes values from 1 up. For 14, v is 13 (binary 1101): the top bit is bit 3 and the next bit is
// 1, giving symbol 2 * 3 + 1 = 7 with 2 extra bits holding 01. Symbol 7 thus covers 13 to 16.
PrefixedValue prefixedValue(std::uint32_t value) {
    const std::uint32_t v = value - 1;
    if (v < 4) {
        return {static_cast<int>(v), 0, 0};
    }
    const int high = 31 - __builtin_clz(v);
    const int second = static_cast<int>((v >> (high - 1)) & 1U);
    const int extraBits = high - 1;
    return {2 * high + second, extraBits, v & ((1U << extraBits) - 1)};
}

// Can be negative when the copy costs more than its pixels. Five literals of 6 bits are 30; a copy
// with a 4-bit length symbol, 1 extra bit and a 3-bit distance symbol is 8, so it saves 22.
int BackwardReferences::savingOf(std::size_t at, std::uint32_t length,
                                 std::uint32_t distance) const {
    if (costs_ == nullptr) {
        return static_cast<int>(length);
    }
    const PrefixedValue l = prefixedValue(length);
    const PrefixedValue d = prefixedValue(distanceCode(distance));
    const int copy = costs_->length[static_cast<std::size_t>(l.symbol)] + l.extraBits +
                     costs_->distance[static_cast<std::size_t>(d.symbol)] + d.extraBits;
    // The difference of two running totals prices the whole run without walking it.
    const int literals = static_cast<int>(literalBitsBefore_[at + length] - literalBitsBefore_[at]);
    return literals - copy;
}

void BackwardReferences::prepareDistanceCodes(int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    // The farthest offset is 7 rows up and 8 pixels left, 7 * width + 8, so every index fits. A 0
    // means the distance has no short code.
    nearCode_.assign(8 * w + 9, 0);
    // From the last code to the first, so a distance two codes share keeps the smaller one.
    for (std::size_t code = kNearCodes; code-- > 0;) {
        const long long d =
            static_cast<long long>(kNearOffsets[code].dy) * static_cast<long long>(width) +
            kNearOffsets[code].dx;
        // In narrow pictures an offset to the right can reach zero or less: at width 4, {-4, 1}
        // gives 4 - 4 = 0. Such codes count as distance 1.
        nearCode_[static_cast<std::size_t>(std::max(d, 1LL))] = static_cast<std::uint8_t>(code + 1);
    }
    nearDistances_.clear();
    for (std::size_t code = 0; code < kNearTried; ++code) {
        const long long d =
            static_cast<long long>(kNearOffsets[code].dy) * static_cast<long long>(width) +
            kNearOffsets[code].dx;
        // Narrow widths also make offsets coincide: at width 2, {0, 1} and {2, 0} are both 2
        // pixels back, and one trial is enough.
        if (d >= 1 &&
            std::find(nearDistances_.begin(), nearDistances_.end(), d) == nearDistances_.end()) {
            nearDistances_.push_back(static_cast<std::uint32_t>(d));
        }
    }
}

// At width 100, distance 100 is the pixel above and gets code 1, while distance 50 has no short
// code and becomes 170.
std::uint32_t BackwardReferences::distanceCode(std::uint32_t distance) const {
    if (distance < nearCode_.size() && nearCode_[distance] != 0) {
        return nearCode_[distance];
    }
    return distance + static_cast<std::uint32_t>(kNearCodes);
}

// head_ holds the newest position of each hash and chain_ links it to the one before. Positions
// must go in once each and in ascending order, or the chain would loop or stop running from near
// to far. The last two pixels have no full hash and leave their chain_ entry unwritten.
void BackwardReferences::insert(std::size_t at) {
    if (at + 2 < count_) {
        const std::uint32_t h = hashAt(pixels_ + at, hashBits_);
        chain_[at] = head_[h];
        head_[h] = static_cast<std::int32_t>(at);
    }
}

BackwardReferences::Match BackwardReferences::longestMatch(std::size_t at) const {
    Match best;
    const std::uint32_t limit =
        static_cast<std::uint32_t>(std::min<std::size_t>(kMaxLength, count_ - at));
    // The forward parse also asks at the very end, where at equals count_ and the limit is 0; the
    // empty match is the answer.
    if (limit < kMinLength) {
        return best;
    }
    const std::uint32_t* here = pixels_ + at;
    const auto tryDistance = [&](std::size_t distance) {
        if (distance == 0 || distance > at || best.length >= limit) {
            return;
        }
        const std::uint32_t* there = here - distance;
        // A candidate can only match further than the best if it also agrees at the pixel where
        // the best ended, so one comparison rejects most of the work. The check on the limit above
        // keeps that pixel inside the picture.
        if (best.length > 0 && there[best.length] != here[best.length]) {
            return;
        }
        std::uint32_t length = 0;
        // The source may overlap the pixels being copied: a run of one colour matches itself at
        // distance 1.
        while (length < limit && there[length] == here[length]) {
            ++length;
        }
        if (length < kMinLength) {
            return;
        }
        const int saving = savingOf(at, length, static_cast<std::uint32_t>(distance));
        // Strictly greater, so a tie stays with the earlier candidate, and a copy that saves
        // nothing is left as literals.
        if (saving > best.saving) {
            best = {length, static_cast<std::uint32_t>(distance), saving};
        }
    };
    // The neighbours first: their codes are the shortest, so they win ties.
    for (const std::uint32_t distance : nearDistances_) {
        tryDistance(distance);
    }
    if (best.length >= limit) {
        return best;
    }
    if (at + 2 < count_) {
        std::int32_t candidate = head_[hashAt(here, hashBits_)];
        for (int step = 0; step < kChainSteps && candidate >= 0; ++step) {
            const std::size_t distance = at - static_cast<std::size_t>(candidate);
            // Distances only grow along the chain, so the first one too far ends the search.
            if (distance > kMaxDistance) {
                break;
            }
            tryDistance(distance);
            if (best.length >= limit) {
                break;
            }
            candidate = chain_[static_cast<std::size_t>(candidate)];
        }
    }
    return best;
}

void BackwardReferences::start(const std::vector<std::uint32_t>& pixels, int width, int height) {
    pixels_ = pixels.data();
    width_ = static_cast<std::size_t>(width);
    count_ = width_ * static_cast<std::size_t>(height);
    // A small box gets a small table: it is cleared for every picture.
    hashBits_ = kMinHashBits;
    // 1000 pixels get 10 bits, as 512 entries are too few and 1024 are enough.
    while (hashBits_ < kMaxHashBits && (std::size_t{1} << hashBits_) < count_) {
        ++hashBits_;
    }
    // Positions left from the last picture would point at unrelated pixels, so each entry returns
    // to -1, the end of a chain. chain_ needs no clearing because its entries are written before
    // they are followed.
    head_.assign(std::size_t{1} << hashBits_, -1);
    chain_.resize(count_);
    prepareDistanceCodes(width);
}

const std::vector<PixelToken>& BackwardReferences::parse(const std::vector<std::uint32_t>& pixels,
                                                         int width, int height,
                                                         const ParseCosts* costs) {
    start(pixels, width, height);
    costs_ = costs;
    if (costs != nullptr) {
        literalBitsBefore_.resize(count_ + 1);
        literalBitsBefore_[0] = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            literalBitsBefore_[i + 1] =
                literalBitsBefore_[i] + costs->literal[(pixels_[i] >> 8) & 0xFFU];
        }
    }
    tokens_.clear();
    std::size_t at = 0;
    Match match = longestMatch(0);
    // On each pass, match is the best copy found at the current position, and that position has
    // not been inserted yet.
    while (at < count_) {
        if (match.length == 0) {
            tokens_.push_back({pixels_[at], 0});
            insert(at);
            ++at;
            match = longestMatch(at);
            continue;
        }
        // If the copy here saves 3 bits and the one starting a pixel later saves 10, this pixel
        // goes out as a literal and the later match is carried into the next pass without a second
        // search.
        if (match.length < kLazyEnough && at + 1 < count_) {
            // Inserted before the search one pixel on, so that search can also find this position.
            insert(at);
            const Match later = longestMatch(at + 1);
            if (later.saving > match.saving) {
                tokens_.push_back({pixels_[at], 0});
                ++at;
                match = later;
                continue;
            }
        } else {
            insert(at);
        }
        tokens_.push_back({distanceCode(match.distance), match.length});
        // Pixels inside a copy are inserted too, so later copies can start from any of them.
        for (std::size_t i = at + 1; i < at + match.length; ++i) {
            insert(i);
        }
        at += match.length;
        match = at < count_ ? longestMatch(at) : Match{};
    }
    return tokens_;
}

}  // namespace plaxon

namespace plaxon {

namespace {

// Below this, a match among the neighbours leaves room for a longer one further back.
constexpr std::uint32_t kShortNearMatch = 16;
// Fewer steps than in the forward parse, because here the chain may be walked at every pixel, not
// just where a token starts.
constexpr int kCheapestChainSteps = 8;
constexpr std::size_t kNearsAlwaysTried = 4;
// Besides whole matches, copies this short are tried at every match's start.
constexpr std::uint32_t kShortCopies = 4;

}  // namespace

// Works backwards: the cheapest cost from a pixel to the end is the price of one step plus the
// already known cost from where that step lands. The chosen steps are then replayed forwards as
// tokens.
const std::vector<PixelToken>& BackwardReferences::cheapestParse(
    const std::vector<std::uint32_t>& pixels, int width, int height, const ParseCosts& costs) {
    start(pixels, width, height);
    for (std::size_t at = 0; at < count_; ++at) {
        insert(at);
    }
    std::vector<std::uint32_t> lengthBits(kMaxLength + 1, 0);
    for (std::uint32_t length = 1; length <= kMaxLength; ++length) {
        const PrefixedValue l = prefixedValue(length);
        lengthBits[length] = costs.length[static_cast<std::size_t>(l.symbol)] +
                             static_cast<std::uint32_t>(l.extraBits);
    }
    const auto distanceBits = [&](std::uint32_t distance) {
        const PrefixedValue d = prefixedValue(distanceCode(distance));
        return static_cast<std::uint32_t>(costs.distance[static_cast<std::size_t>(d.symbol)] +
                                          d.extraBits);
    };
    struct Near {
        std::uint32_t distance;
        std::uint32_t bits;
    };
    std::vector<Near> nears;
    // Neighbours whose codes the earlier parse never used seldom pay: only the closest stay.
    for (std::size_t i = 0; i < nearDistances_.size(); ++i) {
        const std::uint32_t d = nearDistances_[i];
        const PrefixedValue code = prefixedValue(distanceCode(d));
        if (i < kNearsAlwaysTried ||
            costs.distance[static_cast<std::size_t>(code.symbol)] != ParseCosts::kUnseen) {
            nears.push_back({d, distanceBits(d)});
        }
    }
    // Cheapest first, because the loop below lets a later neighbour count only if its run is
    // longer.
    std::stable_sort(nears.begin(), nears.end(),
                     [](const Near& a, const Near& b) { return a.bits < b.bits; });
    const std::size_t nearCount = nears.size();
    std::vector<std::uint32_t> nearDistance(nearCount);
    std::vector<std::uint32_t> nearBits(nearCount);
    std::vector<std::uint32_t> nearRun(nearCount, 0);
    std::size_t farthestNear = 0;
    for (std::size_t k = 0; k < nearCount; ++k) {
        nearDistance[k] = nears[k].distance;
        nearBits[k] = nears[k].bits;
        farthestNear = std::max<std::size_t>(farthestNear, nears[k].distance);
    }

    bitsFrom_.resize(count_ + 1);
    stepLength_.resize(count_);
    stepDistance_.resize(count_);
    bitsFrom_[count_] = 0;
    // Everything after the current pixel is solved by now, and the literal is the starting choice
    // since it is possible everywhere.
    for (std::size_t at = count_; at-- > 0;) {
        const std::uint32_t here = pixels_[at];
        std::uint64_t best = costs.literal[(here >> 8) & 0xFFU] + bitsFrom_[at + 1];
        std::uint32_t bestLength = 0;
        std::uint32_t bestDistance = 0;
        const auto consider = [&](std::uint32_t length, std::uint32_t distance,
                                  std::uint32_t bits) {
            const std::uint64_t total = bits + lengthBits[length] + bitsFrom_[at + length];
            if (total < best) {
                best = total;
                bestLength = length;
                bestDistance = distance;
            }
        };
        // Without branches: whether each neighbour matches is anyone's guess.
        if (at >= farthestNear) {
            for (std::size_t k = 0; k < nearCount; ++k) {
                const std::uint32_t same = pixels_[at - nearDistance[k]] == here ? 1U : 0U;
                // The run from this pixel is the run from the next one plus 1 if the pixels agree,
                // else 0: a run of 5 becomes 6 or 0. No pixels are compared again.
                nearRun[k] = std::min(nearRun[k] + 1, kMaxLength) * same;
            }
        } else {
            for (std::size_t k = 0; k < nearCount; ++k) {
                // Near the start some neighbours lie before the first pixel, so the distance is
                // tested before the read.
                const bool same = nearDistance[k] <= at && pixels_[at - nearDistance[k]] == here;
                nearRun[k] = same ? std::min(nearRun[k] + 1, kMaxLength) : 0;
            }
        }
        // A more costly distance only counts where it matches further than the cheaper ones.
        std::uint32_t longest = 0;
        for (std::size_t k = 0; k < nearCount; ++k) {
            const std::uint32_t run = nearRun[k];
            if (run > longest) {
                // A first run of 9 tries lengths 2, 3 and 4, then 9. A dearer neighbour with a run
                // of 12 then tries 12 alone.
                for (std::uint32_t length = std::max(longest + 1, kMinLength - 1);
                     length <= std::min(run, kShortCopies); ++length) {
                    consider(length, nearDistance[k], nearBits[k]);
                }
                consider(run, nearDistance[k], nearBits[k]);
                longest = run;
            }
        }
        if (longest < kShortNearMatch && at + 2 < count_) {
            const std::uint32_t limit =
                static_cast<std::uint32_t>(std::min<std::size_t>(kMaxLength, count_ - at));
            // Starts from the chain, not from head_, which by now names positions later in the
            // picture.
            std::int32_t candidate = chain_[at];
            for (int step = 0; step < kCheapestChainSteps && candidate >= 0; ++step) {
                const std::size_t distance = at - static_cast<std::size_t>(candidate);
                if (distance > kMaxDistance) {
                    break;
                }
                const std::uint32_t* there = pixels_ + candidate;
                std::uint32_t length = 0;
                while (length < limit && there[length] == pixels_[at + length]) {
                    ++length;
                }
                if (length > longest) {
                    const auto d = static_cast<std::uint32_t>(distance);
                    consider(length, d, distanceBits(d));
                    longest = length;
                }
                candidate = chain_[static_cast<std::size_t>(candidate)];
            }
        }
        bitsFrom_[at] = best;
        // Copies are at most 4096 long, so the length fits 16 bits.
        stepLength_[at] = static_cast<std::uint16_t>(bestLength);
        stepDistance_[at] = bestDistance;
    }
    tokens_.clear();
    // Follows only the chosen steps; no copy passes the end, so the walk stops exactly at count_.
    for (std::size_t at = 0; at < count_;) {
        if (stepLength_[at] == 0) {
            tokens_.push_back({pixels_[at], 0});
            ++at;
        } else {
            tokens_.push_back({distanceCode(stepDistance_[at]), stepLength_[at]});
            at += stepLength_[at];
        }
    }
    return tokens_;
}

}  // namespace plaxon
