#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace plaxon {

// plaxon-cli's --help, laid out like a manual page: the table's options, each animation
// kind's, the cell pattern's, then the output's, each design setting with its range and its
// default, and the exit statuses. `app` holds the options (addCommandLineOptions).
std::string commandLineHelp(const CLI::App& app);

}  // namespace plaxon
