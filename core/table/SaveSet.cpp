#include "core/table/SaveSet.h"

#include <filesystem>
#include <system_error>

#include "core/files/AtomicFile.h"
#include "core/table/TableModel.h"

namespace plaxon {

bool usesSavedFiles(const std::string& title, const FileSet& saved) {
    return !isNeverSaved(title) && !saved.empty();
}

std::vector<std::string> filesSaveWrites(const FileSet& target, bool withCellPattern) {
    std::vector<std::string> files{target.page, target.animation};
    if (withCellPattern)
        files.push_back(target.cellPattern);
    return files;
}

std::vector<std::string> existingFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::exists(path, error))
            existing.push_back(path);
    }
    return existing;
}

Status saveFileSet(const TableModel& model, const FileSet& working, const FileSet& target,
                   const std::string& baseName) {
    Status page = model.writePage(target.page, baseName);
    // A missing working animation (no default one, none saved yet) is not worth a message.
    (void)copyFileAtomically(working.animation, target.animation);
    if (model.hasCellPattern())
        (void)copyFileAtomically(working.cellPattern, target.cellPattern);
    return page;
}

}  // namespace plaxon
