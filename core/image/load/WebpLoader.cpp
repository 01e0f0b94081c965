// WebP through libwebp's incremental decoder, fed the file a block at a time so a decode can
// be stopped between blocks. Still pictures only.

#include <webp/decode.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
// The header and the chunks before the picture's size is known.
constexpr std::size_t kMaxHeader = 1 << 20;

struct DecoderDeleter {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

std::string statusReason(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY:
            return "there is not enough memory to read this WebP picture";
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "the WebP picture uses a feature that cannot be read";
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return endsEarlyReason();
        default:
            return "a damaged WebP picture";
    }
}

// Reads the file's first blocks until libwebp can tell the picture's features.
Result<WebPBitstreamFeatures> readFeatures(PictureFile& file, std::vector<std::uint8_t>& head) {
    WebPBitstreamFeatures features{};
    for (;;) {
        const std::size_t had = head.size();
        head.resize(had + kBlock);
        head.resize(had + file.read(head.data() + had, kBlock));
        const VP8StatusCode status = WebPGetFeatures(head.data(), head.size(), &features);
        if (status == VP8_STATUS_OK) {
            return features;
        }
        if (status != VP8_STATUS_NOT_ENOUGH_DATA || head.size() == had ||
            head.size() >= kMaxHeader) {
            return Error{status == VP8_STATUS_NOT_ENOUGH_DATA && head.size() == had
                             ? file.shortReadReason()
                             : statusReason(status)};
        }
    }
}

}  // namespace

Result<DecodedPicture> loadWebp(PictureFile& file, const DecodeContext& context) {
    std::vector<std::uint8_t> block;
    Result<WebPBitstreamFeatures> features = readFeatures(file, block);
    if (!features) {
        return features.error();
    }
    if (features->has_animation) {
        return Error{"an animated WebP picture: only still WebP pictures can be read"};
    }
    Result<DecodedPicture> picture = allocatePicture(context, features->width, features->height);
    if (!picture) {
        return picture;
    }
    // RGBA straight into the pixels; each pixel is then rebuilt from its bytes, dropping alpha.
    auto* bytes = reinterpret_cast<std::uint8_t*>(picture->colors.data());
    const std::size_t size = picture->colors.size() * sizeof(Rgb);
    const int stride = picture->width * 4;
    std::unique_ptr<WebPIDecoder, DecoderDeleter> decoder(
        WebPINewRGB(MODE_RGBA, bytes, size, stride));
    if (!decoder) {
        return memoryError("there is not enough memory to read this WebP picture");
    }
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    while (status == VP8_STATUS_SUSPENDED) {
        if (context.stopped()) {
            return decodeStoppedError();
        }
        if (block.empty()) {
            return Error{file.shortReadReason()};
        }
        status = WebPIAppend(decoder.get(), block.data(), block.size());
        block.resize(kBlock);
        block.resize(file.read(block.data(), kBlock));
    }
    if (status != VP8_STATUS_OK) {
        return Error{statusReason(status),
                     status == VP8_STATUS_OUT_OF_MEMORY ? ErrorKind::Memory : ErrorKind::Request};
    }
    for (std::size_t i = 0; i < picture->colors.size(); ++i) {
        const std::uint8_t* pixel = bytes + 4 * i;
        picture->colors[i] = makeRgb(pixel[0], pixel[1], pixel[2]);
    }
    return picture;
}

}  // namespace plaxon
