#pragma once

#include <cstdint>
#include <vector>

namespace plaxon {

class Image;

// Per pixel 0xFF where a width x height frame shows and 0 where it is cut away: under black
// mask pixels, the two aligned at their bottom-left corners. Empty when nothing is cut.
std::vector<std::uint8_t> keepMap(const Image& mask, int width, int height);

}  // namespace plaxon
