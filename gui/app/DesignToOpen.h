#pragma once

#include <string>

#include "core/base/Status.h"
#include "core/design/Design.h"
#include "core/files/FileSet.h"

namespace plaxon {

// What File > Open restores from a file: the design, where Save then writes, and what to
// tell the user about it.
struct DesignToOpen {
    Design design;
    // Empty for a page Plaxon did not write: Save asks where.
    FileSet saved;
    // Said once the document is open; empty when all went well.
    std::string note;
};

// Reads the design a file names: a design file itself, or a page with its design file beside
// it, or a page Plaxon wrote alone (its table read back from the markup). Any other page gives
// the default design and a note. A design file that cannot be used is an error naming why; one
// whose picture or bitmap has moved opens without that part, and the note says so.
// `programFolder` is the program's data folder, whose bitmaps designs name by their names.
Result<DesignToOpen> readDesignToOpen(const std::string& path, const std::string& programFolder);

}  // namespace plaxon
