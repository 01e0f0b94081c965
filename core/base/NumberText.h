#pragma once

#include <string_view>

namespace plaxon {

// Reads a number from a field's text the way every field of the program does: leading spaces,
// an optional sign, then digits up to the first other character; 0 when there are none. A value
// beyond the int range saturates at its end instead of overflowing.
int parseNumber(std::string_view text);

}  // namespace plaxon
