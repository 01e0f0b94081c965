#pragma once

#include "core/base/Status.h"

namespace plaxon {

// plaxon-cli's exit statuses, one meaning each (also in --help).
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsageError = 2;
inline constexpr int kExitSignalBase = 128;

// The exit status of a run that failed with an error of `kind`. `signal`, when not 0, is the
// signal that asked the save to stop: whatever failed after it, the signal ended the run.
int exitStatusFor(ErrorKind kind, int signal = 0);

}  // namespace plaxon
