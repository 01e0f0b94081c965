#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plaxon {

// The distinct colours of a picture when there are at most 256, and each pixel's index.
class ColorPalette {
public:
    static constexpr std::size_t kMaxColors = 256;

    // False when the picture has more colours than a palette holds.
    bool build(const std::uint32_t* argb, int width, int height, std::size_t stride);

    const std::vector<std::uint32_t>& colors() const { return colors_; }
    // The index of a colour the palette holds.
    std::uint8_t indexOf(std::uint32_t argb) const;

private:
    static constexpr std::size_t kSlots = 1024;  // a power of two, well above kMaxColors

    static std::size_t slotOf(std::uint32_t argb) {
        return (argb * 0x9E3779B1U) >> 22;  // the top 10 bits: kSlots
    }
    bool insert(std::uint32_t argb);

    std::vector<std::uint32_t> colors_;
    std::vector<std::uint32_t> slotColor_ = std::vector<std::uint32_t>(kSlots);
    std::vector<std::int16_t> slotIndex_ = std::vector<std::int16_t>(kSlots);
};

}  // namespace plaxon
