#pragma once

#include <optional>
#include <string>

#include "core/base/Status.h"
#include "core/base/StopCheck.h"

namespace plaxon {

class GeneratorBase;
class PendingFiles;
class TableModel;

// The names of the two shapes; any other pattern is a bitmap file.
inline constexpr const char* kRectanglePattern = "rect";
inline constexpr const char* kRoundRectPattern = "roundrect";

bool isShapePattern(const std::string& pattern);

// A cell pattern as the shape dialogs pass it: a shape or a bitmap, and whether it becomes a
// file of its own. Unset measurements take the shape dialogs' initial values.
struct CellPatternChoice {
    std::optional<std::string> pattern;  // kRectanglePattern, kRoundRectPattern or a bitmap file
    std::optional<int> border;
    std::optional<int> margin;
    std::optional<int> radius;
    bool separateFile = false;
};

// The Cell Pattern command on `generator`: copies the table into it, records in the table and
// the generator whether the pattern gets a file of its own, and builds the mask. With a file of
// its own the cell pattern file is written to the generator's cell-pattern path, which is
// returned, left in `pending` to be put in place with its file set; otherwise the animation
// takes the table's size and its next save cuts the frames. `stopped` is asked as the mask is
// drawn.
Result<std::optional<std::string>> applyCellPattern(const CellPatternChoice& choice,
                                                    TableModel& table, GeneratorBase& generator,
                                                    PendingFiles& pending,
                                                    const StopCheck& stopped = {});

// The cell pattern of a table without an animation: only a file of its own can be written, by a
// bare generator that holds the table's copies and writes `cellPatternPath` into `pending`.
Result<std::optional<std::string>> writeCellPatternAlone(const CellPatternChoice& choice,
                                                         TableModel& table,
                                                         const std::string& cellPatternPath,
                                                         PendingFiles& pending,
                                                         const StopCheck& stopped = {});

}  // namespace plaxon
