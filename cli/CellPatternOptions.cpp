#include "cli/CellPatternOptions.h"

#include <CLI/CLI.hpp>

#include "cli/NumberOption.h"
#include "cli/PathChecks.h"

namespace plaxon {

namespace {

std::string checkPattern(const std::string& pattern) {
    if (isShapePattern(pattern)) {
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
            return "'" + pattern + "' is neither rect, roundrect nor an existing bitmap file";
        case PathKind::Folder:
            return "'" + pattern + "' is a folder, not a bitmap file";
        case PathKind::Other:
            break;
    }
    return "'" + pattern + "' is not a regular file";
}

}  // namespace

void addCellPatternOptions(CLI::App& app, CellPatternChoice& options) {
    CLI::Option* pattern =
        app.add_option("--cell-pattern", options.pattern,
                       "Limit the animation to a pattern in every cell: rect, roundrect or a "
                       "black-and-white bitmap file")
            ->type_name("rect|roundrect|FILE.bmp")
            ->check(CLI::Validator(checkPattern, "", "CellPattern"));
    addNumberOption(app, "--pattern-border", options.border, "Outline width of the shape (5)")
        ->needs(pattern);
    addNumberOption(app, "--pattern-margin", options.margin,
                    "Gap between the shapes of neighbouring cells; 0 joins the outlines into a "
                    "grid (0 for rect, 2 for roundrect)")
        ->needs(pattern);
    addNumberOption(app, "--pattern-radius", options.radius,
                    "Width and height of the ellipse rounding the corners (50)")
        ->needs(pattern);
    app.add_flag("--cell-file", options.separateFile,
                 "Save Cell Pattern to a new Gif File: write NAME-cell.gif and lay it over the "
                 "animation instead of cutting the pattern into its frames")
        ->needs(pattern);
}

std::optional<std::string> cellPatternUsageError(const CellPatternChoice& options,
                                                 bool hasAnimation) {
    if (!options.pattern) {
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
