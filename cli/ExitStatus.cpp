#include "cli/ExitStatus.h"

namespace plaxon {

int exitStatusFor(ErrorKind kind, int signal) {
    if (signal != 0)
        return kExitSignalBase + signal;
    switch (kind) {
        case ErrorKind::Request:
            return kExitUsageError;
        case ErrorKind::Writing:
        case ErrorKind::Memory:
        case ErrorKind::Stopped:  // stopped by a failure beside the save (a frame dump)
            break;
    }
    return kExitWriteFailed;
}

}  // namespace plaxon
