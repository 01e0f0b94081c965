#include "core/files/FileSet.h"

namespace plaxon {

FileSet fileSetFor(const std::string& folder, const std::string& title, AnimationFormat format) {
    const std::string extension(formatExtension(format));
    return {folder + title + ".htm", folder + title + extension,
            folder + title + "-cell" + extension, folder + title + ".plaxon"};
}

std::string fileTitle(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension.
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

SaveTarget saveTargetFor(const std::string& chosenPath, AnimationFormat format) {
    const std::size_t slash = chosenPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : chosenPath.substr(0, slash + 1);
    std::string title = fileTitle(chosenPath);
    return {fileSetFor(folder, title, format), std::move(title)};
}

std::string withExtension(const std::string& path, std::string_view extension) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

}  // namespace plaxon
