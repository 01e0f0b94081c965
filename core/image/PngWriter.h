#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Status.h"

namespace plaxon {

class Canvas;

// `canvas` as an 8-bit RGB PNG, every pixel exact, at libpng's best compression.
Result<std::vector<std::uint8_t>> encodePng(const Canvas& canvas);

}  // namespace plaxon
