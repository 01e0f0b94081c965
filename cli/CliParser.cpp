#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/CliAnimation.h"

namespace plaxon {

namespace {

constexpr int kUsageError = 2;

void addColorOption(CLI::App& app, const std::string& name, ColorList list,
                    std::optional<Rgb>& target, const std::string& description) {
    app.add_option_function<std::string>(
           name,
           [&target, list, name](const std::string& text) {
               const auto color = colorByNameOrText(list, text);
               if (!color) {
                   throw CLI::ValidationError(
                       name, "'" + text +
                                 "' is not a colour; give #rrggbb or a name such as White, "
                                 "Black, Gray or Teal");
               }
               target = *color;
           },
           description)
        ->type_name("COLOR");
}

void addTableOptions(CLI::App& app, TableOptions& table) {
    app.add_option("--table-width", table.tableWidth, "Table width in pixels (450)");
    app.add_option("--table-height", table.tableHeight, "Table height in pixels (200)");
    app.add_option("--border", table.border, "Spacing between the cells in pixels (5)");
    app.add_option("--rows", table.rows, "Rows of cells (2)");
    app.add_option("--columns", table.columns, "Columns of cells (3)");
    addColorOption(app, "--cell-color", ColorList::Page, table.cellColor,
                   "Cell colour, #rrggbb or a colour name (White)");
    addColorOption(app, "--page-color", ColorList::Page, table.pageColor,
                   "Page colour, #rrggbb or a colour name (White)");
    app.add_flag("--hide-cells", table.hideCells, "Clear \"Show Table Cells\"");
}

void addAnimationOptions(CLI::App& app, AnimationOptions& animation) {
    std::vector<std::string> kinds;
    for (const auto kind : cliAnimationKinds())
        kinds.emplace_back(kind);
    app.add_option("--animation", animation.kind, "The animation to write")
        ->check(CLI::IsMember(kinds));
    app.add_option("--width", animation.width, "Animation width in pixels");
    app.add_option("--height", animation.height, "Animation height in pixels");
    app.add_option("--angle", animation.angle, "Direction in degrees, 0 right, 90 up");
    app.add_option("--speed", animation.speed, "Speed");
    app.add_option("--stripes", animation.stripes, "Number of stripes");
    app.add_option("--stripe-width", animation.stripeWidth, "Stripe width");
    app.add_option("--stripe-distance", animation.stripeDistance, "Stripe distance");
    app.add_option("--background-stripes", animation.backgroundStripes, "Background stripes");
    app.add_option("--colors", animation.colors, "Number of colours");
    app.add_option("--cloud-size", animation.cloudSize, "Cloud size");
    app.add_option("--cloud-bumps", animation.cloudBumps, "Cloud bumps");
    app.add_option("--cloud-squeeze", animation.cloudSqueeze, "Cloud squeeze");
    app.add_option("--cloud-gradient", animation.cloudGradient, "Cloud gradient");
    app.add_option("--cloud-distance", animation.cloudDistance, "Cloud distance");
    app.add_option("--clouds-per-second", animation.cloudsPerSecond, "Clouds per second");
    app.add_option("--color-shift", animation.colorShift, "Colour shift");
    app.add_option("--length", animation.length, "Animation length");
    addColorOption(app, "--background-color", ColorList::Animation, animation.backgroundColor,
                   "Background colour");
    for (std::size_t i = 0; i < animation.stripeColors.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        addColorOption(app, "--stripe-color" + number, ColorList::Animation,
                       animation.stripeColors[i], "Stripe colour " + number);
    }
    for (std::size_t i = 0; i < animation.cloudColors.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        addColorOption(app, "--cloud-color" + number, ColorList::Animation,
                       animation.cloudColors[i], "Cloud colour " + number);
    }
    app.add_option("--picture", animation.picture, "Picture file of the dynamic picture");
    app.add_option("--seed", animation.seed,
                   "Seed of the clouds' random numbers (default: the time)");
    app.add_flag("--no-dither", animation.noDither, "Clear \"Dither Colors\"");
    app.add_flag("--tile", animation.tile, "Moving stripes: fit the size to whole pattern tiles");
    app.add_flag("--fit-to-cell", animation.fitToCell,
                 "Rotating stripes: take the size of one table cell");
}

void addCellPatternOptions(CLI::App& app, CellPatternOptions& pattern) {
    app.add_option("--cell-pattern", pattern.pattern,
                   "Cell pattern: rect, roundrect or a BMP file drawn in every cell");
    app.add_option("--pattern-border", pattern.border, "Pattern line width (5)");
    app.add_option("--pattern-margin", pattern.margin,
                   "Pattern margin inside the cell (0 for rect, 2 for roundrect)");
    app.add_option("--pattern-radius", pattern.radius, "Corner radius of roundrect (50)");
    app.add_flag("--cell-file", pattern.separateFile,
                 "Save the cell pattern to a file of its own (NAME-cell.gif) instead of cutting "
                 "it into the animation");
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CliOptions options;
    CLI::App app{
        "Writes an HTML page whose table has an animated background, as Plaxon saves it:\n"
        "NAME.htm, and with an animation NAME.gif, with a cell pattern file NAME-cell.gif.",
        "plaxon-cli"};
    app.add_option("NAME", options.name,
                   "Where to write: a path without extension (an extension given is dropped)")
        ->required();
    addTableOptions(app, options.table);
    addAnimationOptions(app, options.animation);
    addCellPatternOptions(app, options.cellPattern);
    app.add_option("--dump-frames", options.dumpFramesFolder,
                   "Also write every true 24-bit frame as a PPM file into this folder");
    app.add_flag("--json", options.json, "Print what was written as one JSON object");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            app.exit(error, out, err);
            return {std::nullopt, 0};
        }
        err << "plaxon-cli: " << error.what() << "\n";
        return {std::nullopt, kUsageError};
    }
    return {std::move(options), 0};
}

}  // namespace plaxon
