/*
 * Decides from a size alone whether a picture may be decoded, then gives it black pixels. Limits
 * are tested from the fixed ones to the caller's own, and allocatePicture goes through them before
 * it asks for memory. Failures come back as errors with the size in their text, including an
 * allocation that throws.
 */
#include "core/image/load/DecodedPicture.h"

#include <new>

namespace plaxon {

namespace {

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

Status checkDecodeLimits(const DecodeContext& context, std::int64_t width, std::int64_t height) {
    const std::string size = sizeText(width, height);
    if (width <= 0 || height <= 0) {
        return Error{"the picture has no pixels (" + size + ")"};
    }
    // The sides are tested first, so the products here and below cannot overflow. Both limits are
    // needed: 8192 x 8192 takes exactly 256 MiB and passes, while 16384 x 16384 has permitted
    // sides but would take 1 GiB.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 >
            kMaxPictureBytes) {
        return Error{"the picture is too large (" + size + "; at most " +
                     std::to_string(kMaxPictureSide) + " a side and 256 MiB decoded)"};
    }
    if (context.maxPixels > 0 && width * height > context.maxPixels) {
        return Error{"the picture is too large (" + size + "; at most " +
                     std::to_string(context.maxPixels) + " pixels asked for)"};
    }
    if (context.sizeCheck)
        return context.sizeCheck(width, height);
    return Status::ok();
}

Result<DecodedPicture> allocatePicture(const DecodeContext& context, std::int64_t width,
                                       std::int64_t height) {
    if (Status fits = checkDecodeLimits(context, width, height); !fits) {
        return fits.error();
    }
    const std::string size = sizeText(width, height);
    DecodedPicture picture;
    // Narrowing to int loses nothing, as both sides passed the limits.
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    try {
        picture.colors.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              kBlack);
    } catch (const std::bad_alloc&) {
        return memoryError("there is not enough memory for a picture of " + size);
    }
    return picture;
}

Error decodeStoppedError() {
    return Error{"stopped before the picture was read", ErrorKind::Stopped};
}

}  // namespace plaxon
