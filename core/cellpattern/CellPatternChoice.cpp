#include "core/cellpattern/CellPatternChoice.h"

namespace plaxon {

bool isShapePattern(const std::string& pattern) {
    return pattern == kRectanglePattern || pattern == kRoundRectPattern;
}

}  // namespace plaxon
