/*
 * Encodes the first picture in three ways, keeps the smallest file and remembers its way in
 * indexedChosen_ and prediction_, which encode() then reads without changing.
 */
#include "core/webp/lossless/QuickLosslessEncoder.h"

#include <utility>

namespace plaxon {

std::optional<std::vector<std::uint8_t>> QuickLosslessEncoder::encodeFirst(
    const std::uint32_t* argb, int width, int height, std::size_t stride) {
    std::optional<std::vector<std::uint8_t>> best = indexed_.encode(argb, width, height, stride);
    indexedChosen_ = best.has_value();
    for (const auto prediction : {Prediction::FromLeft, Prediction::PerTile}) {
        std::optional<std::vector<std::uint8_t>> predicted =
            predicted_.encode(argb, width, height, stride, prediction);
        // Strictly smaller, so a tie keeps the earlier result. A failed attempt is passed over,
        // and the result is empty if all three fail.
        if (predicted && (!best || predicted->size() < best->size())) {
            best = std::move(predicted);
            indexedChosen_ = false;
            prediction_ = prediction;
        }
    }
    return best;
}

std::optional<std::vector<std::uint8_t>> QuickLosslessEncoder::encode(const std::uint32_t* argb,
                                                                      int width, int height,
                                                                      std::size_t stride) {
    // A picture the palette can't take falls through for this call alone; the next one tries the
    // palette again.
    if (indexedChosen_) {
        if (std::optional<std::vector<std::uint8_t>> bytes =
                indexed_.encode(argb, width, height, stride)) {
            return bytes;
        }
    }
    return predicted_.encode(argb, width, height, stride, prediction_);
}

}  // namespace plaxon
