#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Status.h"
#include "core/clips/AviClip.h"

namespace plaxon {

// Writes clips as AVI files of one video stream: 8 bits per pixel, run-length coded
// (BI_RLE8), every frame a key frame, with an index. The first frame's palette is the
// stream's; a frame whose palette differs is preceded by a palette change, so every frame
// keeps its own colours exactly.
//
//     AviClip clip{200, 160};           // 10 frames per second unless told otherwise
//     clip.frames.push_back({indices, palette});
//     Status written = writeAvi(path, clip);

// The file's bytes; an error when the clip has no frames or a frame does not fit its size.
Result<std::vector<std::uint8_t>> encodeAvi(const AviClip& clip);

// Encodes the clip and writes it to `path`.
Status writeAvi(const std::string& path, const AviClip& clip);

}  // namespace plaxon
