#pragma once

#include <string>

namespace plaxon {

// The data folder of the running plaxon-cli (ending in '/'), found from where the program is,
// as the desktop program finds its own; empty when the program's own path cannot be read.
std::string runningProgramFolder();

}  // namespace plaxon
