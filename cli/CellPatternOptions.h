#pragma once

#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "core/base/Status.h"

namespace CLI {
class App;
}

namespace plaxon {

class GeneratorBase;
class TableModel;

// --cell-pattern rect|roundrect|FILE.bmp, --pattern-border, --pattern-margin, --pattern-radius
// and --cell-file. The numbers are kept as typed, as the shape dialogs pass them.
void addCellPatternOptions(CLI::App& app, CellPatternOptions& options);

// Why the cell pattern options cannot be carried out, or nothing. Without --cell-file the
// pattern is cut into the animation's frames, so it needs an animation.
std::optional<std::string> cellPatternUsageError(const CellPatternOptions& options,
                                                 bool hasAnimation);

// The Cell Pattern command on `generator`: copies the table into it, records in the table and
// the generator whether the pattern gets a file of its own, and builds the mask. With
// --cell-file the cell pattern file is written to the generator's cell-pattern path, which is
// returned; otherwise the animation takes the table's size and its next save cuts the frames.
Result<std::optional<std::string>> applyCellPattern(const CellPatternOptions& options,
                                                    TableModel& table, GeneratorBase& generator);

// The cell pattern of a command that writes no animation: only --cell-file can be carried
// out, by a bare generator that holds the table's copies and writes `cellPatternPath`.
Result<std::optional<std::string>> writeCellPatternAlone(const CellPatternOptions& options,
                                                         TableModel& table,
                                                         const std::string& cellPatternPath);

}  // namespace plaxon
