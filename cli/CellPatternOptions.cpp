#include "cli/CellPatternOptions.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

constexpr const char* kRectangle = "rect";
constexpr const char* kRoundRect = "roundrect";

bool isShape(const std::string& pattern) {
    return pattern == kRectangle || pattern == kRoundRect;
}

std::string checkPattern(const std::string& pattern) {
    if (isShape(pattern) || std::filesystem::is_regular_file(pattern)) {
        return {};
    }
    return "'" + pattern + "' is neither rect, roundrect nor an existing bitmap file";
}

}  // namespace

void addCellPatternOptions(CLI::App& app, CellPatternOptions& options) {
    CLI::Option* pattern =
        app.add_option("--cell-pattern", options.pattern,
                       "Limit the animation to a pattern in every cell: rect, roundrect or a "
                       "black-and-white bitmap file")
            ->type_name("rect|roundrect|FILE.bmp")
            ->check(CLI::Validator(checkPattern, "", "CellPattern"));
    app.add_option("--pattern-border", options.border, "Outline width of the shape (5)")
        ->needs(pattern);
    app.add_option("--pattern-margin", options.margin,
                   "Gap between the shapes of neighbouring cells; 0 joins the outlines into a "
                   "grid (0 for rect, 2 for roundrect)")
        ->needs(pattern);
    app.add_option("--pattern-radius", options.radius,
                   "Width and height of the ellipse rounding the corners (50)")
        ->needs(pattern);
    app.add_flag("--cell-file", options.separateFile,
                 "Save Cell Pattern to a new Gif File: write NAME-cell.gif and lay it over the "
                 "animation instead of cutting the pattern into its frames")
        ->needs(pattern);
}

std::optional<std::string> cellPatternUsageError(const CellPatternOptions& options,
                                                 bool hasAnimation) {
    if (!options.pattern) {
        return std::nullopt;
    }
    const std::string& pattern = *options.pattern;
    if (options.radius && pattern != kRoundRect) {
        return "--pattern-radius applies to --cell-pattern roundrect only";
    }
    if ((options.border || options.margin) && !isShape(pattern)) {
        return "--pattern-border and --pattern-margin apply to --cell-pattern rect or roundrect "
               "only";
    }
    if (!options.separateFile && !hasAnimation) {
        return "--cell-pattern without --cell-file cuts the pattern into the animation's "
               "frames and needs --animation; add --cell-file to write NAME-cell.gif instead";
    }
    return std::nullopt;
}

Result<std::optional<std::string>> applyCellPattern(const CellPatternOptions& options,
                                                    TableModel& table, GeneratorBase& generator) {
    if (!options.pattern) {
        return std::optional<std::string>();
    }
    copyTableInto(table, generator);
    choosePatternTarget(table, generator, options.separateFile);

    MaskBuilder builder(generator);
    const std::string& pattern = *options.pattern;
    const int border = options.border.value_or(kDefaultPatternBorder);
    Status built;
    if (pattern == kRectangle) {
        built = builder.buildRectangles(border, options.margin.value_or(kDefaultRectangleMargin));
    } else if (pattern == kRoundRect) {
        built = builder.buildRoundRects(border, options.radius.value_or(kDefaultCornerRadius),
                                        options.margin.value_or(kDefaultRoundRectMargin));
    } else if (built = builder.loadPatternBitmap(pattern); built) {
        built = builder.buildFromBitmap();
    }
    if (!built) {
        return Error{built.message()};
    }
    if (!options.separateFile) {
        // The frames are cut with a table-sized mask, so the animation takes the table's size.
        fitAnimationToTable(table, generator);
        return std::optional<std::string>();
    }
    return std::optional<std::string>(generator.cellPatternPath());
}

Result<std::optional<std::string>> writeCellPatternAlone(const CellPatternOptions& options,
                                                         TableModel& table,
                                                         const std::string& cellPatternPath) {
    GeneratorBase holder(table.tableWidth(), table.tableHeight(), table.tableWidth(),
                         table.tableHeight(), table.border());
    holder.setCellPatternPath(cellPatternPath);
    return applyCellPattern(options, table, holder);
}

}  // namespace plaxon
