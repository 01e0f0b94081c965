#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design/DesignSettings.h"

namespace plaxon {

// A design setting given on the command line, already read into its value.
struct GivenSetting {
    const DesignSetting* setting;
    SettingValue value;
    std::string_view option;  // as messages name it: the option given, or its run of options
};

struct CliOptions {
    std::string name;
    std::optional<std::string> designFile;  // the design the options start from
    std::string animation;                  // --animation's name; empty when not given
    std::vector<GivenSetting> settings;     // override the design's values
    bool tile = false;                      // moving stripes: fit the size to whole pattern tiles
    bool fitToCell = false;                 // rotating stripes: take the size of one table cell
    std::optional<std::string> dumpFramesFolder;
    bool json = false;
    bool force = false;  // write an animation however large the estimate
    bool quiet = false;  // no progress on a terminal
    // The program's data folder (ending in '/'): its default animation, and its cell pattern
    // bitmaps, which go by their names.
    std::string programFolder;
};

}  // namespace plaxon
