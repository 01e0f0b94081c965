#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plaxon::test {

// Writes a 1-bit BMP of `width` × `height` pixels, black where `dark(x, y)` holds (y from
// the top) and white elsewhere.
void writeOneBitBmp(const std::string& path, int width, int height,
                    const std::function<bool(int x, int y)>& dark);

}  // namespace plaxon::test
