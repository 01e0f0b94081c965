#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/anim/GeneratorBase.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/design/Design.h"
#include "core/files/FileSet.h"
#include "core/save/SaveOptions.h"
#include "core/table/TableModel.h"

namespace plaxon {

class PendingFiles;

// What rendering a design came to.
struct DesignRender {
    Status status;     // ok, or why the set could not be made
    Design design;     // as rendered: the seed the clouds were drawn with filled in
    TableModel table;  // as the page was written
    std::unique_ptr<GeneratorBase> generator;    // the one that rendered; null without animation
    std::optional<SaveSummary> animation;        // what its save wrote
    std::optional<std::string> cellPatternFile;  // the cell pattern file written, if any
};

// The one sequence that turns a design into its file set: the table, the generator set from
// the design, the cell pattern (whose cut gives the animation the table's size, after which the
// design's own size is set again), the animation, the page and the design file, each left as
// a temporary in `pending` for the caller to put in place. `target` names the images in the
// design's format (fileSetFor with it). `options.pending` is replaced by
// `pending`. The page names its images after `baseName`, or after the page when it is empty.
// `programFolder` is the program's data folder (ending in '/'): a design without an animation
// takes a copy of its images/default.gif as its animation, as a new table does (when that file
// cannot be read the page names an animation that the first save of one writes), and the
// design file names its cell pattern bitmaps by their names.
DesignRender writeDesignFileSet(const Design& design, const FileSet& target,
                                const std::string& baseName, const SaveOptions& options,
                                PendingFiles& pending, const StopCheck& stopped = {},
                                const std::string& programFolder = {});

}  // namespace plaxon
