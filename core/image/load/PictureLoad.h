#pragma once

#include <string>

#include "core/base/Status.h"
#include "core/image/load/DecodedPicture.h"

namespace plaxon {

// The formats loadPicture reads, for messages and file choosers.
inline constexpr const char* kPictureFormats = "PNG, JPEG, GIF, WebP, BMP, PPM or PGM";

// Reads a picture file, choosing the decoder by the file's first bytes (not its name). Limits
// are checked from the header before any pixel is decoded; `keepGoing`, when given, is asked
// often during the decode and stops it by returning false. `maxPixels`, when not 0, refuses
// pictures of more pixels (a budget for the fuzzers). `sizeCheck`, when given, is asked with
// the header's size before the decode.
Result<DecodedPicture> loadPicture(const std::string& path, const KeepGoing& keepGoing = {},
                                   std::int64_t maxPixels = 0,
                                   const PictureSizeCheck& sizeCheck = {});

}  // namespace plaxon
