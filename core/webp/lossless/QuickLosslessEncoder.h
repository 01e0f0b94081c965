#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/webp/lossless/IndexedWebPEncoder.h"
#include "core/webp/lossless/PredictedWebPEncoder.h"

namespace plaxon {

// Our own lossless encoders behind one face. The first picture goes through each (the
// predicting one with both its ways), and the one that made it smallest takes the pictures after
// it; a picture of more colours than a palette holds goes to the predicting one.
class QuickLosslessEncoder {
public:
    // A whole still WebP file of the `width` x `height` pixels (0xAARRGGBB, rows `stride`
    // apart), or nothing when the picture is too large or memory runs out.
    std::optional<std::vector<std::uint8_t>> encodeFirst(const std::uint32_t* argb, int width,
                                                         int height, std::size_t stride);
    std::optional<std::vector<std::uint8_t>> encode(const std::uint32_t* argb, int width,
                                                    int height, std::size_t stride);

private:
    IndexedWebPEncoder indexed_;
    PredictedWebPEncoder predicted_;
    using Prediction = PredictedWebPEncoder::Prediction;

    bool indexedChosen_ = false;
    Prediction prediction_ = Prediction::PerTile;
};

}  // namespace plaxon
