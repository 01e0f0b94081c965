#pragma once

#include <functional>
#include <ostream>

#include "cli/CliOptions.h"

namespace plaxon {

// The number of a signal that asked the program to stop (Ctrl+C), or 0 to go on.
using StopRequest = std::function<int()>;

// Writes the file set the options describe: every file to a temporary first, then all put in
// place together, under the set's lock. Returns the exit status: 0 when everything was written,
// 1 when a file or the --json report could not be written or memory ran out (the reason goes to
// `err`), 2 for a wrong request (options that do not fit together or apply, files named by
// options that are missing, a picture that does not load, a size refused before writing),
// 128 + the signal when `stopRequested` stopped the save. Whatever the failure, the previous
// files stay as they were. A save that takes a while draws its progress on `terminal` when
// there is one.
int runCommandLine(const CliOptions& options, std::ostream& out, std::ostream& err,
                   const StopRequest& stopRequested = {}, std::ostream* terminal = nullptr);

}  // namespace plaxon
