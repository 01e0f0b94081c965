#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace plaxon {

// A bash completion script for plaxon-cli made from the options in `app`
// (addCommandLineOptions): option names, the animation kinds, the cell patterns, colour names
// for colour options, files and folders for options that name them.
std::string bashCompletion(const CLI::App& app);

}  // namespace plaxon
