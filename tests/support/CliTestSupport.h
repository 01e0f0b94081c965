#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace plaxon::test {

struct CliRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the built plaxon-cli with `args` and collects its exit status and output.
CliRun runCli(const std::vector<std::string>& args);

}  // namespace plaxon::test
