#pragma once

#include <optional>
#include <string>

#include "core/cellpattern/CellPatternChoice.h"

namespace plaxon {

// Why --cell-pattern's value names no pattern (neither rect, roundrect nor an existing bitmap
// file), or an empty text when it does.
std::string cellPatternArgumentError(const std::string& pattern);

// Why the cell pattern cannot be carried out, or nothing. `options` holds the pattern chosen and
// the measurements given on the command line. Without a file of its own the pattern is cut into
// the animation's frames, so it needs an animation.
std::optional<std::string> cellPatternUsageError(const CellPatternChoice& options,
                                                 bool hasAnimation);

}  // namespace plaxon
