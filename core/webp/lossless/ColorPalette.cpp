/*
 * Collects a picture's distinct colours into a sorted palette and finds each one's index through a
 * hash table with linear probing. The build fills the table in order of first sight, sorts the
 * colours, then rewrites the stored indices to match, so lookups may follow only a build that
 * returned true.
 */
#include "core/webp/lossless/ColorPalette.h"

#include <algorithm>

namespace plaxon {

bool ColorPalette::insert(std::uint32_t argb) {
    // At most 256 of the 1024 slots are taken, so probing always meets the colour or a free slot;
    // after slot 1023 it wraps to 0.
    for (std::size_t slot = slotOf(argb);; slot = (slot + 1) & (kSlots - 1)) {
        if (slotIndex_[slot] < 0) {
            if (colors_.size() == kMaxColors) {
                return false;
            }
            slotColor_[slot] = argb;
            slotIndex_[slot] = static_cast<std::int16_t>(colors_.size());
            colors_.push_back(argb);
            return true;
        }
        if (slotColor_[slot] == argb) {
            return true;
        }
    }
}

bool ColorPalette::build(const std::uint32_t* argb, int width, int height, std::size_t stride) {
    colors_.clear();
    // An index of -1 alone marks a slot free; old colours stay behind, so lookups test both.
    std::fill(slotIndex_.begin(), slotIndex_.end(), std::int16_t{-1});
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * stride;
        std::uint32_t last = row[0];
        if (!insert(last)) {
            return false;
        }
        for (int x = 1; x < width; ++x) {
            // Runs of one colour are common: only a change needs the table.
            if (row[x] != last) {
                last = row[x];
                if (!insert(last)) {
                    return false;
                }
            }
        }
    }
    // In ascending order the palette's differences from one entry to the next stay small.
    std::sort(colors_.begin(), colors_.end());
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        std::size_t slot = slotOf(colors_[i]);
        while (slotColor_[slot] != colors_[i] || slotIndex_[slot] < 0) {
            slot = (slot + 1) & (kSlots - 1);
        }
        slotIndex_[slot] = static_cast<std::int16_t>(i);
    }
    return true;
}

// The colour must be in the palette, as only a match ends the probing.
std::uint8_t ColorPalette::indexOf(std::uint32_t argb) const {
    std::size_t slot = slotOf(argb);
    while (slotColor_[slot] != argb || slotIndex_[slot] < 0) {
        slot = (slot + 1) & (kSlots - 1);
    }
    return static_cast<std::uint8_t>(slotIndex_[slot]);
}

}  // namespace plaxon
