#include "cli/OutputPaths.h"

#include <filesystem>

namespace plaxon {

Result<OutputPaths> outputPathsFor(std::string_view name, AnimationFormat format) {
    std::filesystem::path path{std::string(name)};
    if (path.has_extension())
        path.replace_extension();
    const std::string title = path.filename().string();
    if (title.empty() || title == "." || title == "..") {
        return Error{"NAME must name a file, not a folder: " + std::string(name)};
    }
    // The name as given up to its file name, so the paths keep the caller's spelling.
    const std::string stem = path.string();
    const std::string folder = stem.substr(0, stem.size() - title.size());
    return OutputPaths{title, fileSetFor(folder, title, format)};
}

}  // namespace plaxon
