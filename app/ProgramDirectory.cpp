/*
 * Tries the possible data folders in order of preference and returns the first that fits, ending
 * in a slash so file names can be appended.
 */
#include "app/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

namespace plaxon {

namespace {

std::string withSlash(std::string folder) {
    // Empty stays empty, as a lone slash would mean the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

std::string programDirectory(const std::string& configured, const std::string& executableDir) {
    // Taken without checking that it exists.
    if (!configured.empty())
        return withSlash(configured);
    const std::filesystem::path exe(executableDir);
    for (const auto& candidate : {exe / ".." / "data", exe / ".." / "share" / "plaxon"}) {
        std::error_code error;
        // With an error_code, a failed lookup counts as no folder instead of throwing.
        if (std::filesystem::is_directory(candidate, error)) {
            return withSlash(std::filesystem::weakly_canonical(candidate, error).string());
        }
    }
    return withSlash(executableDir);
}

}  // namespace plaxon
