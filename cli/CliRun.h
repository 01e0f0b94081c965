#pragma once

#include <ostream>

#include "cli/CliOptions.h"

namespace plaxon {

// Writes the file set the options describe. Returns the exit status: 0 when everything was
// written, 1 when a file could not be written (the reason goes to `err`), 2 for options that
// do not fit together.
int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace plaxon
