#pragma once

#include <optional>
#include <string>

#include "core/cellpattern/CellPatternChoice.h"

namespace CLI {
class App;
}

namespace plaxon {

// --cell-pattern rect|roundrect|FILE.bmp, --pattern-border, --pattern-margin, --pattern-radius
// and --cell-file. The numbers are kept as typed, as the shape dialogs pass them.
void addCellPatternOptions(CLI::App& app, CellPatternChoice& options);

// Why the cell pattern options cannot be carried out, or nothing. Without --cell-file the
// pattern is cut into the animation's frames, so it needs an animation.
std::optional<std::string> cellPatternUsageError(const CellPatternChoice& options,
                                                 bool hasAnimation);

}  // namespace plaxon
