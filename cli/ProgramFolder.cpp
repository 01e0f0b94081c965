#include "cli/ProgramFolder.h"

#include <filesystem>
#include <system_error>

#include "core/files/ProgramDirectory.h"

namespace plaxon {

std::string runningProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return programDirectory("", self.parent_path().string());
}

}  // namespace plaxon
