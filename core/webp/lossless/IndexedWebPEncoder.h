#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/webp/lossless/BackwardReferences.h"
#include "core/webp/lossless/ColorPalette.h"

namespace plaxon {

// A quick lossless WebP encoder for pictures of at most 256 colours: a palette, pixels packed
// several to a byte when the palette is small, copies of earlier pixels and one set of prefix
// codes for the whole picture. Every colour stays exact, the transparent ones' too. Its buffers
// are kept from one picture to the next.
class IndexedWebPEncoder {
public:
    // A whole still WebP file of the `width` x `height` pixels (0xAARRGGBB, rows `stride`
    // apart), or nothing when the picture has more than 256 colours, is too large, or its
    // memory runs out.
    std::optional<std::vector<std::uint8_t>> encode(const std::uint32_t* argb, int width,
                                                    int height, std::size_t stride);

private:
    std::optional<std::vector<std::uint8_t>> encodeIndexed(const std::uint32_t* argb, int width,
                                                           int height, std::size_t stride);

    ColorPalette palette_;
    std::vector<std::uint32_t> packed_;
    BackwardReferences references_;
    std::optional<ParseCosts> lastCosts_;      // the codes of the last picture, as parse costs
    std::vector<std::uint32_t> pricedColors_;  // its palette
    bool longCopies_ = false;                  // whether it was nearly all long copies
};

}  // namespace plaxon
