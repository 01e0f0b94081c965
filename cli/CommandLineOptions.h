#pragma once

#include <string_view>

#include "cli/CliOptions.h"

namespace CLI {
class App;
}  // namespace CLI

namespace plaxon {

// How a value of an option is written, as --help shows it and the completion offers it.
inline constexpr std::string_view kNumberValue = "N";
inline constexpr std::string_view kColorValue = "COLOR";
inline constexpr std::string_view kFileValue = "FILE";
inline constexpr std::string_view kFolderValue = "FOLDER";
inline constexpr std::string_view kKindValue = "KIND";
inline constexpr std::string_view kPatternValue = "rect|roundrect|FILE.bmp";

// The group of the options that are no design setting and belong to no animation.
inline constexpr std::string_view kOutputGroup = "Output";

// Adds every option of plaxon-cli to `app`, each writing into `options` when given: one per
// design setting (and the opposite of each check box), the animation kinds' own options in a
// group named after the kind's title, the rest in kOutputGroup.
void addCommandLineOptions(CLI::App& app, CliOptions& options);

}  // namespace plaxon
