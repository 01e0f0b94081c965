#include "core/webp/PictureEncoder.h"

#include <webp/encode.h>

#include <string>

namespace plaxon {

namespace {

const char* reasonOf(WebPEncodingError error) {
    switch (error) {
        case VP8_ENC_ERROR_OUT_OF_MEMORY:
        case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
            return "not enough memory";
        case VP8_ENC_ERROR_BAD_DIMENSION:
            return "the picture is too large";
        case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
        case VP8_ENC_ERROR_PARTITION_OVERFLOW:
        case VP8_ENC_ERROR_FILE_TOO_BIG:
            return "the picture encodes too large";
        default:
            return "the encoder failed";
    }
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePicture(std::uint32_t* argb, int width, int height,
                                                std::size_t stride, const WebPConfig& config) {
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        return Error{"The WebP encoder does not match its library's version"};
    }
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    picture.argb = argb;
    picture.argb_stride = static_cast<int>(stride);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool encoded = WebPEncode(&config, &picture) != 0;
    const WebPEncodingError error = picture.error_code;
    WebPPictureFree(&picture);
    if (!encoded) {
        WebPMemoryWriterClear(&writer);
        return Error{std::string("Cannot encode a WebP frame: ") + reasonOf(error)};
    }
    std::vector<std::uint8_t> bytes(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    return bytes;
}

}  // namespace plaxon
