#pragma once

#include <optional>
#include <ostream>

namespace plaxon {

// Answers `plaxon --help` and `plaxon --version` before any window system is touched, so that
// they work without a display. Returns the exit status when the command line asked for one of
// them, nothing when the program should start.
std::optional<int> answerProgramInfo(int argc, const char* const* argv, std::ostream& out);

}  // namespace plaxon
