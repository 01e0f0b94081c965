#pragma once

#include <string>

#include "core/base/Status.h"

namespace plaxon {

class Canvas;

// The canvas as a binary PPM (P6) picture: the true colours of a frame, before any palette.
Status writePpm(const Canvas& canvas, const std::string& path);

}  // namespace plaxon
