#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace plaxon {

// A bash completion script for plaxon-cli made from the options in `app`
// (addCommandLineOptions): option names, the animation kinds, the cell patterns (the shapes and
// `patternNames`, the program's bitmaps), colour names for colour options, files and folders for
// options that name them.
std::string bashCompletion(const CLI::App& app, const std::vector<std::string>& patternNames);

}  // namespace plaxon
