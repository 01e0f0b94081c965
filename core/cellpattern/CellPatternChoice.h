#pragma once

#include <optional>
#include <string>

namespace plaxon {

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

}  // namespace plaxon
