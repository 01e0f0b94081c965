#include "core/gif/UnchangedPixelChoice.h"

#include <algorithm>

namespace plaxon {

namespace {

constexpr int kCodeBits = 12;
constexpr std::uint32_t kCodeMask = (1U << kCodeBits) - 1;
// giflib starts its table afresh once the next code would be 4095.
constexpr std::uint32_t kLastCode = 4095;
constexpr std::uint32_t kMaxGeneration = (1U << (32 - kCodeBits)) - 1;

}  // namespace

std::uint32_t UnchangedPixelChoice::child(std::uint32_t code, std::uint8_t index) const {
    const std::uint32_t entry = table_[(code << symbolBits_) | index];
    return entry >> kCodeBits == generation_ ? entry & kCodeMask : 0;
}

void UnchangedPixelChoice::learn(std::uint32_t code, std::uint8_t index, std::uint32_t longer) {
    table_[(code << symbolBits_) | index] = (generation_ << kCodeBits) | longer;
}

std::size_t UnchangedPixelChoice::reach(std::uint32_t code, const std::uint8_t* shown,
                                        const std::uint8_t* changes, std::size_t from,
                                        std::size_t count, std::uint8_t clear, bool followRuns,
                                        std::uint8_t before) const {
    const auto mask = static_cast<std::uint8_t>((1U << symbolBits_) - 1);
    std::size_t i = from;
    for (; i < count; ++i) {
        const auto own = static_cast<std::uint8_t>(shown[i] & mask);
        const bool free = changes[i] == clear && own != clear;
        const std::uint8_t first = !free || (followRuns && before != clear) ? own : clear;
        std::uint32_t longer = child(code, first);
        before = first;
        if (longer == 0 && free) {
            before = first == clear ? own : clear;
            longer = child(code, before);
        }
        if (longer == 0)
            break;
        code = longer;
    }
    return i - from;
}

std::size_t UnchangedPixelChoice::pass(const std::uint8_t* shown, const std::uint8_t* changes,
                                       std::size_t count, std::uint8_t clear, bool followRuns,
                                       std::vector<std::uint8_t>& out) {
    const auto mask = static_cast<std::uint8_t>((1U << symbolBits_) - 1);
    const std::uint32_t firstFree = (1U << symbolBits_) + 2;
    const auto restart = [this] {
        if (++generation_ > kMaxGeneration) {
            std::fill(table_.begin(), table_.end(), 0);
            generation_ = 1;
        }
    };
    restart();
    std::uint32_t next = firstFree;
    std::size_t codes = 1;
    out.resize(count);
    out[0] = changes[0] == clear ? clear : static_cast<std::uint8_t>(shown[0] & mask);
    std::uint32_t current = out[0];
    for (std::size_t i = 1; i < count; ++i) {
        const auto own = static_cast<std::uint8_t>(shown[i] & mask);
        const bool free = changes[i] == clear && own != clear;
        // An unchanged pixel is written clear unless its own colour continues the string (or,
        // when following runs, the pixel before is not clear); where both continue it, as the
        // one whose string then runs further.
        const std::uint8_t first = !free || (followRuns && out[i - 1] != clear) ? own : clear;
        const std::uint8_t second = first == clear ? own : clear;
        std::uint8_t pick = first;
        std::uint32_t longer = child(current, first);
        if (free) {
            const std::uint32_t other = child(current, second);
            if (other != 0 &&
                (longer == 0 ||
                 reach(other, shown, changes, i + 1, count, clear, followRuns, second) >
                     reach(longer, shown, changes, i + 1, count, clear, followRuns, first))) {
                longer = other;
                pick = second;
            }
        }
        if (longer != 0) {
            current = longer;
        } else {
            // A new string starts here: with either index, the one whose string runs further.
            if (free && reach(second, shown, changes, i + 1, count, clear, followRuns, second) >
                            reach(first, shown, changes, i + 1, count, clear, followRuns, first)) {
                pick = second;
            }
            // The encoder writes the string so far and learns it followed by this index.
            ++codes;
            learn(current, pick, next);
            if (++next >= kLastCode) {
                restart();
                next = firstFree;
                ++codes;
            }
            current = pick;
        }
        out[i] = pick;
    }
    return codes;
}

const std::vector<std::uint8_t>& UnchangedPixelChoice::choose(const std::uint8_t* shown,
                                                              const std::uint8_t* changes,
                                                              std::size_t count, int codeSize,
                                                              std::uint8_t clear) {
    if (count == 0) {
        chosen_.clear();
        return chosen_;
    }
    const std::size_t size = std::size_t{kLastCode + 1} << codeSize;
    if (symbolBits_ != codeSize || table_.size() != size) {
        symbolBits_ = codeSize;
        table_.assign(size, 0);
        generation_ = 0;
    }
    // Clear runs suit unchanged areas of many colours (clouds); following runs suits areas of
    // a few colours crossed by changes (stripes). The one needing fewer codes is kept.
    const std::size_t clearCodes = pass(shown, changes, count, clear, false, chosen_);
    if (pass(shown, changes, count, clear, true, other_) < clearCodes) {
        std::swap(chosen_, other_);
    }
    return chosen_;
}

}  // namespace plaxon
