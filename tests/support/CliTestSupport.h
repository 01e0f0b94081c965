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

// The same with standard output going to `outputPath` (such as /dev/full); `out` stays empty.
CliRun runCliWritingTo(const std::vector<std::string>& args, const std::string& outputPath);

}  // namespace plaxon::test
