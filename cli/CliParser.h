#pragma once

#include <optional>
#include <ostream>

#include "cli/CliOptions.h"

namespace plaxon {

// What parsing the command line came to: options to run with, or an exit status (0 after
// --help, 2 for a usage error, whose message has gone to `err`).
struct ParsedCommandLine {
    std::optional<CliOptions> options;
    int exitStatus = 0;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace plaxon
