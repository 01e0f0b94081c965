#pragma once

#include <optional>
#include <string>

#include "core/cellpattern/CellPatternChoice.h"

namespace plaxon {

// Why --cell-pattern's value names no pattern (neither rect, roundrect, a bitmap of the
// program's own by its name nor an existing bitmap file), or an empty text when it does. The
// name of one of the bitmaps in `programFolder`'s pattern folder becomes that bitmap's path.
std::string takeCellPatternArgument(std::string& pattern, const std::string& programFolder);

// Why the cell pattern cannot be carried out, or nothing. `options` holds the pattern chosen and
// the measurements given on the command line. Without a file of its own the pattern is cut into
// the animation's frames, so it needs an animation.
std::optional<std::string> cellPatternUsageError(const CellPatternChoice& options,
                                                 bool hasAnimation);

}  // namespace plaxon
