#pragma once

#include <string>
#include <string_view>

#include "core/base/Status.h"

namespace plaxon {

// The file set a save writes: folder + title + ".htm", ".gif" and "-cell.gif".
struct OutputPaths {
    std::string title;
    std::string page;
    std::string animation;
    std::string cellPattern;
};

// The file set for NAME: its folder is kept, an extension of its file name is dropped.
Result<OutputPaths> outputPathsFor(std::string_view name);

}  // namespace plaxon
