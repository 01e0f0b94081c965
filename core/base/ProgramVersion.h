#pragma once

#include <string_view>

namespace plaxon {

// The version the build was made as ("1.0"), from the project's version in CMake.
std::string_view programVersion();

}  // namespace plaxon
