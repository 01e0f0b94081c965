#pragma once

#include <cstdint>

namespace plaxon {

// The canvas side for a requested side and a picture tile: whole tiles only, always more than
// were asked for (a request of 192 with 64-pixel tiles gives 256), or one tile when the
// picture alone is at least as large as the request. Counted in 64 bits: a request near the
// int range rounds up beyond it.
std::int64_t tiledSide(int requested, int tile);

}  // namespace plaxon
