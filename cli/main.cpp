#include <iostream>

#include "cli/CliParser.h"
#include "cli/CliRun.h"

int main(int argc, char** argv) {
    const auto parsed = plaxon::parseCommandLine(argc, argv, std::cout, std::cerr);
    if (!parsed.options)
        return parsed.exitStatus;
    return plaxon::runCommandLine(*parsed.options, std::cout, std::cerr);
}
