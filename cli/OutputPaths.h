#pragma once

#include <string>
#include <string_view>

#include "core/base/Status.h"
#include "core/files/FileSet.h"

namespace plaxon {

// The file set a save writes: folder + title + ".htm", ".gif", "-cell.gif" and ".plaxon" (with
// WebP ".webp" and "-cell.webp").
struct OutputPaths {
    std::string title;
    FileSet files;
};

// The file set for NAME: its folder is kept, an extension of its file name is dropped.
Result<OutputPaths> outputPathsFor(std::string_view name,
                                   AnimationFormat format = AnimationFormat::Gif);

}  // namespace plaxon
