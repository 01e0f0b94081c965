#include "cli/CellPatternOptions.h"

#include <utility>

#include "cli/PathChecks.h"
#include "core/cellpattern/PatternFolder.h"

namespace plaxon {

std::string takeCellPatternArgument(std::string& pattern, const std::string& programFolder) {
    if (isShapePattern(pattern))
        return {};
    if (auto own = builtInPatternFile(pattern, patternFolderIn(programFolder))) {
        pattern = std::move(*own);
        return {};
    }
    const auto kind = pathKind(pattern);
    if (!kind) {
        return kind.message();
    }
    switch (kind.value()) {
        case PathKind::RegularFile:
            return {};
        case PathKind::Missing:
            return "'" + pattern +
                   "' is neither rect, roundrect, one of Plaxon's bitmaps nor an existing "
                   "bitmap file";
        case PathKind::Folder:
            return "'" + pattern + "' is a folder, not a bitmap file";
        case PathKind::Other:
            break;
    }
    return "'" + pattern + "' is not a regular file";
}

std::optional<std::string> cellPatternUsageError(const CellPatternChoice& options,
                                                 bool hasAnimation) {
    if (!options.pattern) {
        if (options.border || options.margin || options.radius || options.separateFile) {
            return "--pattern-border, --pattern-margin, --pattern-radius and --cell-file need "
                   "--cell-pattern";
        }
        return std::nullopt;
    }
    const std::string& pattern = *options.pattern;
    if (options.radius && pattern != kRoundRectPattern) {
        return "--pattern-radius applies to --cell-pattern roundrect only";
    }
    if ((options.border || options.margin) && !isShapePattern(pattern)) {
        return "--pattern-border and --pattern-margin apply to --cell-pattern rect or roundrect "
               "only";
    }
    if (!options.separateFile && !hasAnimation) {
        return "--cell-pattern without --cell-file cuts the pattern into the animation's "
               "frames and needs --animation; add --cell-file to write NAME-cell.gif instead";
    }
    return std::nullopt;
}

}  // namespace plaxon
