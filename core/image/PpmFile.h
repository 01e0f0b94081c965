#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/base/Status.h"

namespace plaxon {

class Canvas;

// Takes the next bytes of a picture; false stops the writing.
using ByteSink = std::function<bool(const char* bytes, std::size_t size)>;

// The canvas as a binary PPM (P6) picture, the header and then a row at a time, so a large
// frame is never held twice; false when `sink` refused some bytes.
bool streamPpm(const Canvas& canvas, const ByteSink& sink);

// The canvas as a binary PPM (P6) picture: the true colours of a frame, before any palette.
Status writePpm(const Canvas& canvas, const std::string& path);

}  // namespace plaxon
