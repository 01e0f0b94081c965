#include "core/files/WorkingFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace plaxon {

namespace fs = std::filesystem;

Result<std::unique_ptr<WorkingFolder>> WorkingFolder::create(const std::string& parent) {
    std::error_code error;
    fs::create_directories(parent, error);
    std::string pattern = (fs::path(parent) / "plaxon-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        return Error{"Cannot create a working folder in " + parent};
    }
    return std::unique_ptr<WorkingFolder>(new WorkingFolder(std::string(buffer.data()) + "/"));
}

WorkingFolder::~WorkingFolder() {
    std::error_code error;  // a folder that cannot be removed is left behind silently
    fs::remove_all(path_, error);
}

Result<std::string> WorkingFolder::newDocumentFolder() {
    ++documents_;
    const std::string folder = path_ + std::to_string(documents_) + "/";
    std::error_code error;
    if (!fs::create_directory(folder, error)) {
        return Error{"Cannot create the working folder " + folder};
    }
    return folder;
}

}  // namespace plaxon
