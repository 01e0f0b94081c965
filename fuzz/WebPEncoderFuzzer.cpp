// Our lossless WebP encoders on pictures of fuzzed size, palette and pixels: libwebp must decode
// every file they write back to the very same pixels. Two pictures go through each encoder, as
// the boxes of an animation do, so the second is parsed with what the first one left.
//
// Input: sizes and the palette from the end, then one palette index per pixel from the front;
// when those run out the rest of the picture repeats what came before, which makes long copies.

#include <fuzzer/FuzzedDataProvider.h>
#include <webp/decode.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "core/webp/lossless/IndexedWebPEncoder.h"
#include "core/webp/lossless/PredictedWebPEncoder.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

Picture fuzzedPicture(FuzzedDataProvider& input) {
    Picture picture;
    picture.width = input.ConsumeIntegralInRange(1, 96);
    picture.height = input.ConsumeIntegralInRange(1, 96);
    std::vector<std::uint32_t> palette(input.ConsumeIntegralInRange<std::size_t>(1, 260));
    for (std::uint32_t& color : palette) {
        color = input.ConsumeIntegral<std::uint32_t>();
        // Clear pixels are kept clear black, as the animation writes them.
        if ((color >> 24) == 0) {
            color = 0;
        }
    }
    const std::size_t count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.argb.resize(count);
    const std::size_t repeat = input.ConsumeIntegralInRange<std::size_t>(1, count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.argb[i] = input.remaining_bytes() > 0
                              ? palette[input.ConsumeIntegral<std::uint8_t>() % palette.size()]
                          : i >= repeat ? picture.argb[i - repeat]
                                        : palette[i % palette.size()];
    }
    return picture;
}

void checkRoundTrip(const std::optional<std::vector<std::uint8_t>>& file, const Picture& picture) {
    if (!file) {
        return;  // more than 256 colours for the palette: left to another encoder
    }
    int width = 0;
    int height = 0;
    const std::unique_ptr<std::uint8_t, void (*)(void*)> decoded(
        WebPDecodeBGRA(file->data(), file->size(), &width, &height), WebPFree);
    if (!decoded || width != picture.width || height != picture.height) {
        std::abort();
    }
    // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine.
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        const std::uint8_t* p = decoded.get() + i * 4;
        const std::uint32_t argb = static_cast<std::uint32_t>(p[3]) << 24 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[1]) << 8 | p[0];
        if (argb != picture.argb[i]) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Picture first = fuzzedPicture(input);
    Picture second = first;
    // The next box: the same colours shifted along, as a moving animation's would be.
    const std::size_t shift = first.argb.size() / 3;
    for (std::size_t i = 0; i < second.argb.size(); ++i) {
        second.argb[i] = first.argb[(i + shift) % first.argb.size()];
    }
    using Prediction = plaxon::PredictedWebPEncoder::Prediction;
    plaxon::IndexedWebPEncoder indexed;
    plaxon::PredictedWebPEncoder predicted;
    for (const Picture* picture : {&first, static_cast<const Picture*>(&second)}) {
        const auto stride = static_cast<std::size_t>(picture->width);
        const std::uint32_t* argb = picture->argb.data();
        checkRoundTrip(indexed.encode(argb, picture->width, picture->height, stride), *picture);
        for (const Prediction prediction : {Prediction::PerTile, Prediction::FromLeft}) {
            checkRoundTrip(
                predicted.encode(argb, picture->width, picture->height, stride, prediction),
                *picture);
        }
    }
    return 0;
}
