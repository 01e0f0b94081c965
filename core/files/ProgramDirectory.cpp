#include "core/files/ProgramDirectory.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace plaxon {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool isGif(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[4] = {};
    return file.read(header, sizeof header) && std::string(header, sizeof header) == "GIF8";
}

bool holdsAny(const std::filesystem::path& folder, const std::string& extension) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == extension)
            return true;
    }
    return false;
}

}  // namespace

std::string programDirectory(const std::string& configured, const std::string& executableDir) {
    if (!configured.empty())
        return withSlash(configured);
    const std::filesystem::path exe(executableDir);
    for (const auto& candidate : {exe / ".." / "data", exe / ".." / "share" / "plaxon"}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return withSlash(std::filesystem::weakly_canonical(candidate, error).string());
        }
    }
    return withSlash(executableDir);
}

std::vector<std::string> missingProgramData(const std::string& folder) {
    const std::filesystem::path root(folder);
    std::vector<std::string> missing;
    if (!isGif(root / "images" / "default.gif"))
        missing.emplace_back("images/default.gif (new tables start without an animation)");
    if (!holdsAny(root / "CellPattern", ".bmp"))
        missing.emplace_back("CellPattern/*.bmp (no bitmap cell patterns to choose)");
    if (!holdsAny(root / "clips", ".avi"))
        missing.emplace_back("clips/*.avi (no previews in the animation type chooser)");
    return missing;
}

}  // namespace plaxon
