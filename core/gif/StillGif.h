#pragma once

#include <string>

#include "core/base/Status.h"
#include "core/files/AtomicFile.h"

namespace plaxon {

class Image;

// `image` as a one-image GIF89a (1 or 8 bits; a 24-bit image is reduced on a copy first), with
// its transparent index when one is set, written beside `path` and left for the caller to put
// in place.
Result<AtomicFile> writeStillGifTemporary(const Image& image, const std::string& path);

// The same GIF put in `path`'s place at once.
Status saveStillGif(const Image& image, const std::string& path);

}  // namespace plaxon
