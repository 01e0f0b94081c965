/*
 * Decodes WebP files from disk into plain RGBA buffers that tests can compare, one function for
 * animations and one for still pictures. Both read the whole file into memory first, and report a
 * failure by returning with ok still false.
 */
#include "tests/support/WebPReader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstdlib>
#include <memory>

#include "tests/support/TestFiles.h"

namespace plaxon::test {

DecodedWebP decodeAnimatedWebP(const std::string& path) {
    const std::string bytes = readFile(path);
    // WebPData only points into `bytes`, so `bytes` is declared before the decoder and outlives
    // it.
    const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    DecodedWebP out;
    if (!WebPAnimDecoderOptionsInit(&options))
        return out;
    options.color_mode = MODE_RGBA;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return out;
    out.loopCount = static_cast<int>(info.loop_count);
    out.width = static_cast<int>(info.canvas_width);
    out.height = static_cast<int>(info.canvas_height);
    const std::size_t size =
        static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* pixels = nullptr;
        int timestamp = 0;
        // A failure midway leaves the earlier frames in the result, but ok stays false.
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp))
            return out;
        // The decoder owns the buffer and reuses it for the next frame, so the pixels are copied
        // out.
        out.frames.emplace_back(pixels, pixels + size);
        // Timestamps count from the start of the animation: three frames of 100 ms give 100, 200,
        // 300.
        out.endsMs.push_back(timestamp);
    }
    out.ok = !out.frames.empty();
    return out;
}

DecodedPicture decodeStillWebP(const std::string& path) {
    const std::string bytes = readFile(path);
    DecodedPicture out;
    const std::unique_ptr<std::uint8_t, void (*)(void*)> rgba(
        WebPDecodeRGBA(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                       &out.width, &out.height),
        WebPFree);
    if (!rgba)
        return out;
    out.rgba.assign(rgba.get(), rgba.get() + static_cast<std::size_t>(out.width) *
                                                 static_cast<std::size_t>(out.height) * 4);
    out.ok = true;
    return out;
}

}  // namespace plaxon::test
