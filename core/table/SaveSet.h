#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Status.h"
#include "core/files/FileSet.h"

namespace plaxon {

class TableModel;

// Whether a document's file commands and Save work on its save location: once it has one,
// whatever its title (a document saved as "Untitled1" is saved). Until then they use the
// working files.
bool usesSavedFiles(const FileSet& saved);

// The animation file of `files` that `model`'s page names: a picture the page moves may be a
// PNG beside a set named for GIF.
std::string animationFileOf(const FileSet& files, const TableModel& model);

// The files a save of `model` to `target` writes: the page, the animation the page names, with
// a cell pattern file the cell pattern file, and the design.
std::vector<std::string> filesSaveWrites(const FileSet& target, const TableModel& model);

// Those of `paths` that exist, so the user can be asked once before any is replaced.
std::vector<std::string> existingFiles(const std::vector<std::string>& paths);

// Writes the page to `target.page` (images named after `baseName`, or after the page path when
// it is empty) and `designText` to `target.design`, and copies the working animation, and the
// working cell pattern when the table has one, over the target's: all of them or none, under
// the file set's lock. A working file that does not exist yet (no animation made) is left out.
// The error gives the reason.
Status saveFileSet(const TableModel& model, const FileSet& working, const FileSet& target,
                   const std::string& baseName, std::string_view designText);

}  // namespace plaxon
