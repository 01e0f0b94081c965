#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/base/Status.h"
#include "core/clips/AviClip.h"

namespace plaxon {

// Reads AVI files of one 8-bit run-length coded video stream (BI_RLE8), with palette changes
// and delta frames, as AviWriter writes them. Every size, count and offset is checked against
// the bytes at hand, so a damaged or foreign file gives an error and never a read outside
// them. Pictures larger than 4096 × 4096 pixels or clips of more than 256 MiB of decoded
// pixels are refused.

Result<AviClip> decodeAvi(std::span<const std::uint8_t> bytes);

// Reads the file at `path` and decodes it.
Result<AviClip> readAvi(const std::string& path);

}  // namespace plaxon
