#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"

namespace plaxon {

// A decoded picture: rows from the top, one colour per pixel.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colors;

    Rgb* row(std::int64_t y) {
        return colors.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

// Whether what a picture of width x height pixels is for can be made: asked from the header,
// with the size limits, before a pixel is decoded.
using PictureSizeCheck = std::function<Status(std::int64_t width, std::int64_t height)>;

// What every loader is given besides the file.
struct DecodeContext {
    const KeepGoing& keepGoing;
    // Fewer pixels than the usual limit allow, when not 0.
    std::int64_t maxPixels = 0;
    PictureSizeCheck sizeCheck;

    bool stopped() const { return keepGoing && !keepGoing(); }
};

inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPictureBytes = 256ULL << 20;

// Refuses a size no picture may have: none, or too large to hold.
Status checkDecodeLimits(const DecodeContext& context, std::int64_t width, std::int64_t height);

// Refuses, from the header's size alone, a picture too large to hold; otherwise allocates its
// pixels (black). Every loader calls it before it decodes a single pixel.
Result<DecodedPicture> allocatePicture(const DecodeContext& context, std::int64_t width,
                                       std::int64_t height);

// The reason a loader gives when the context stopped it.
Error decodeStoppedError();

}  // namespace plaxon
