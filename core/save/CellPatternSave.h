#pragma once

#include <optional>
#include <string>

#include "core/base/OutputSettings.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/cellpattern/CellPatternChoice.h"

namespace plaxon {

class GeneratorBase;
class PendingFiles;
class TableModel;

// The cell pattern file of the mask `generator` was just given (core/cellpattern/MaskBuilder):
// the pattern transparent and the rest in the cell colour, in the generator's output format,
// written to its cell pattern path. Left in `pending` when given, else put in place at once.
// With the mask flag set there is no file: the next save cuts the frames with the mask.
Status writeCellPatternFile(const GeneratorBase& generator, PendingFiles* pending = nullptr);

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

// Whether a pattern cut into `generator`'s frames was cut for another table: its copies of the
// table no longer match `table` (rows, columns, border or size changed since the cut). A
// pattern with a file of its own has nothing cut.
bool cutIsStale(const CellPatternChoice& choice, const TableModel& table,
                const GeneratorBase& generator);

// Where a render with `output` lays the pattern chosen: a pattern cannot be cut into a picture
// the page moves, so one chosen to be cut is laid over the table as its own file instead, which
// looks the same.
CellPatternChoice laidCellPattern(CellPatternChoice choice, const OutputSettings& output);

// Before a render, the pattern `laid` (as laidCellPattern gives it) that `generator` was given
// goes where the render needs it: a cut is made again when the table changed since, and a
// pattern laid the other way (cut into the frames, or a file of its own) is applied again this
// way, a file then left in `pending`. The animation keeps its size.
Status relayCellPattern(const CellPatternChoice& laid, TableModel& table, GeneratorBase& generator,
                        PendingFiles& pending);

// Each kind's generator keeps the mask it was last given, while the table has one pattern,
// which may have been chosen, dropped or undone in another kind's window since. Before a render
// `generator` is given the table's pattern `chosen` (no pattern: its frames are not cut), laid
// as the page lays it now: a file of its own over a table with a cell layer, else cut into the
// frames. A file is left in `pending`. The animation keeps its size.
Status layTablePattern(const CellPatternChoice& chosen, TableModel& table, GeneratorBase& generator,
                       PendingFiles& pending);

// The cell pattern of a table without an animation: only a file of its own can be written, by a
// bare generator that holds the table's copies and writes `cellPatternPath` into `pending`.
Result<std::optional<std::string>> writeCellPatternAlone(const CellPatternChoice& choice,
                                                         TableModel& table,
                                                         const std::string& cellPatternPath,
                                                         PendingFiles& pending,
                                                         const StopCheck& stopped = {});

}  // namespace plaxon
