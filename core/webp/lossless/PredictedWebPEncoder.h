#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/webp/lossless/BackwardReferences.h"

namespace plaxon {

// A quick lossless WebP encoder for pictures of any colours: green taken from red and blue,
// each pixel predicted from the pixels left of and above it, copies of earlier differences, a
// colour cache and one set of prefix codes. Every colour stays exact, the transparent ones' too.
// Its buffers are kept from one picture to the next.
class PredictedWebPEncoder {
public:
    // Each tile by the mode that suits it best, or every pixel from the one on its left: the
    // differences then repeat wherever the picture does, which copies make the most of (stripes).
    enum class Prediction { PerTile, FromLeft };

    // A whole still WebP file of the `width` x `height` pixels (0xAARRGGBB, rows `stride`
    // apart), or nothing when the picture is too large or its memory runs out.
    std::optional<std::vector<std::uint8_t>> encode(const std::uint32_t* argb, int width,
                                                    int height, std::size_t stride,
                                                    Prediction prediction);

private:
    std::vector<std::uint8_t> encodePredicted(const std::uint32_t* argb, int width, int height,
                                              std::size_t stride, Prediction prediction);
    void predict(int width, int height, int tileBits, Prediction prediction);
    // Turns the literals a colour cache holds into cache hits, with the cache size whose codes
    // an estimate finds smallest (none, perhaps); returns its bits.
    int useBestCache(std::vector<PixelToken>& tokens) const;

    std::vector<std::uint32_t> pixels_;     // green taken from red and blue
    std::vector<std::uint32_t> residuals_;  // each pixel less its prediction
    std::vector<std::uint32_t> modes_;      // each tile's mode, in green
    BackwardReferences references_;
    std::vector<PixelToken> tokens_;
};

}  // namespace plaxon
