#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <string>

#include "cli/StripesOptions.h"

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
    addStripesOptions(app, options.animation);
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
