#include "cli/OutputPaths.h"

#include <filesystem>

namespace plaxon {

Result<OutputPaths> outputPathsFor(std::string_view name) {
    std::filesystem::path path{std::string(name)};
    if (path.has_extension())
        path.replace_extension();
    const std::string title = path.filename().string();
    if (title.empty() || title == "." || title == "..") {
        return Error{"NAME must name a file, not a folder: " + std::string(name)};
    }
    const std::string stem = path.string();
    return OutputPaths{title, stem + ".htm", stem + ".gif", stem + "-cell.gif"};
}

}  // namespace plaxon
