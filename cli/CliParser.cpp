#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/CellPatternOptions.h"
#include "cli/CliAnimation.h"
#include "cli/NumberOption.h"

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
    addNumberOption(app, "--table-width", table.tableWidth, "Table width in pixels (450)");
    addNumberOption(app, "--table-height", table.tableHeight, "Table height in pixels (200)");
    addNumberOption(app, "--border", table.border, "Spacing between the cells in pixels (5)");
    addNumberOption(app, "--rows", table.rows, "Rows of cells (2)");
    addNumberOption(app, "--columns", table.columns, "Columns of cells (3)");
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
    addNumberOption(app, "--width", animation.width, "Animation width in pixels");
    addNumberOption(app, "--height", animation.height, "Animation height in pixels");
    addNumberOption(app, "--angle", animation.angle, "Direction in degrees, 0 right, 90 up");
    addNumberOption(app, "--speed", animation.speed, "Speed");
    addNumberOption(app, "--stripes", animation.stripes, "Number of stripes");
    addNumberOption(app, "--stripe-width", animation.stripeWidth, "Stripe width");
    addNumberOption(app, "--stripe-distance", animation.stripeDistance, "Stripe distance");
    addNumberOption(app, "--background-stripes", animation.backgroundStripes, "Background stripes");
    addNumberOption(app, "--colors", animation.colors, "Number of colours");
    addNumberOption(app, "--cloud-size", animation.cloudSize, "Cloud size");
    addNumberOption(app, "--cloud-bumps", animation.cloudBumps, "Cloud bumps");
    addNumberOption(app, "--cloud-squeeze", animation.cloudSqueeze, "Cloud squeeze");
    addNumberOption(app, "--cloud-gradient", animation.cloudGradient, "Cloud gradient");
    addNumberOption(app, "--cloud-distance", animation.cloudDistance, "Cloud distance");
    addNumberOption(app, "--clouds-per-second", animation.cloudsPerSecond, "Clouds per second");
    addNumberOption(app, "--color-shift", animation.colorShift, "Colour shift");
    addNumberOption(app, "--length", animation.length, "Animation length");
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
    addNumberOption(app, "--seed", animation.seed,
                    "Seed of the clouds' random numbers (default: the time)");
    app.add_flag("--no-dither", animation.noDither, "Clear \"Dither Colors\"");
    app.add_flag("--tile", animation.tile, "Moving stripes: fit the size to whole pattern tiles");
    app.add_flag("--fit-to-cell", animation.fitToCell,
                 "Rotating stripes: take the size of one table cell");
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
    app.add_flag("--force", options.force,
                 "Write an animation even when it would take more than 1 GiB");
    app.footer(
        "Exit status: 0 when everything was written; 1 when writing failed (a file or the --json "
        "report could not be written; the previous files stay as they were); 2 when the request "
        "is wrong (an unknown or misfitting option, a malformed number, a missing file, a size "
        "refused before anything is written); 128 + N when signal N stopped the run.");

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
