#pragma once

#include <functional>
#include <ostream>

#include "cli/CliOptions.h"

namespace plaxon {

// The number of a signal that asked the program to stop (Ctrl+C), or 0 to go on.
using StopRequest = std::function<int()>;

// Writes the file set the options describe. Returns the exit status: 0 when everything was
// written, 1 when a file or the --json report could not be written (the reason goes to `err`),
// 2 for a wrong request (options that do not fit together or apply, files named by options that
// are missing, a picture that does not load, a size refused before writing), 128 + the signal
// when `stopRequested` stopped the save (the animation and the page then stay as they were).
int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err,
                   const StopRequest& stopRequested = {});

}  // namespace plaxon
