#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/CliParser.h"
#include "cli/CliRun.h"
#include "core/base/MemoryReuse.h"
#include "core/files/StandardStreams.h"

namespace {

// The signal that asked us to stop. A handler can only set a flag; the save looks at it
// between its steps and inside its long loops, stops, and its temporary files go with it.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal) {
    stopSignal = signal;
}

void stopSavesOn(std::initializer_list<int> signals) {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals)
        sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    plaxon::openMissingStandardStreams();
    // A reader that goes away is a write error to report, not a reason to die: by then the
    // files may be in place.
    std::signal(SIGPIPE, SIG_IGN);
    plaxon::keepFreedMemoryForReuse();
    const auto parsed = plaxon::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options)
        return parsed.exitStatus;
    stopSavesOn({SIGINT, SIGTERM, SIGHUP});
    // Progress is for a person watching, never for a pipe or a log file.
    std::ostream* terminal = isatty(STDERR_FILENO) == 1 ? &std::cerr : nullptr;
    const int status = plaxon::runCommandLine(
        *parsed.options, std::cout, std::cerr, [] { return static_cast<int>(stopSignal); },
        terminal);
    if (stopSignal != 0 && status == 128 + stopSignal) {
        // Ended by the signal as far as the caller can tell, now that nothing is left behind.
        std::signal(stopSignal, SIG_DFL);
        std::raise(stopSignal);
    }
    return status;
}
