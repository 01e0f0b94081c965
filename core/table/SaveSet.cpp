#include "core/table/SaveSet.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "core/files/AtomicFile.h"
#include "core/files/FileSetLock.h"
#include "core/files/PendingFiles.h"
#include "core/table/FolderSets.h"
#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace plaxon {

bool usesSavedFiles(const FileSet& saved) {
    return !saved.empty();
}

std::string animationFileOf(const FileSet& files, const TableModel& model) {
    return withExtension(files.animation, model.animationExtension());
}

std::vector<std::string> filesSaveWrites(const FileSet& target, const TableModel& model) {
    std::vector<std::string> files{target.page, animationFileOf(target, model)};
    if (model.hasCellPattern())
        files.push_back(target.cellPattern);
    files.push_back(target.design);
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

namespace {

// Leaves a copy of the working file `from` for `to` in `pending`; a working file never made is
// no error.
Status addCopy(PendingFiles& pending, const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::exists(from, error))
        return Status::ok();
    Result<AtomicFile> copy = copyToTemporary(from, to);
    if (!copy)
        return copy.status();
    pending.add(std::move(copy).value());
    return Status::ok();
}

Status writeWholeSet(const TableModel& model, const FileSet& working, const FileSet& target,
                     const std::string& baseName, std::string_view designText) {
    const Result<FileSetLock> lock = FileSetLock::acquire(target.page);
    if (!lock)
        return lock.status();
    PendingFiles pending;
    Result<AtomicFile> page = writePageTemporary(model, target.page, baseName);
    if (!page)
        return page.status();
    pending.add(std::move(page).value());
    Result<AtomicFile> design = writeTemporary(target.design, designText);
    if (!design)
        return design.status();
    pending.add(std::move(design).value());
    if (Status copied =
            addCopy(pending, animationFileOf(working, model), animationFileOf(target, model));
        !copied)
        return copied;
    if (model.hasCellPattern()) {
        if (Status copied = addCopy(pending, working.cellPattern, target.cellPattern); !copied)
            return copied;
    }
    if (Status settled = settleSetImages(target, model, pending); !settled)
        return settled;
    return pending.commitAll(Durability::Synced);
}

}  // namespace

Status saveFileSet(const TableModel& model, const FileSet& working, const FileSet& target,
                   const std::string& baseName, std::string_view designText) {
    try {
        return writeWholeSet(model, working, target, baseName, designText);
    } catch (const std::bad_alloc&) {
        return Error{"Not enough memory to save " + target.page +
                     "; the previous files were left as they were"};
    }
}

}  // namespace plaxon
