#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <string_view>

#include "cli/BashCompletion.h"
#include "cli/CliHelp.h"
#include "cli/CommandLineOptions.h"

namespace plaxon {

namespace {

constexpr int kUsageError = 2;

// `plaxon-cli --completion bash`, which the build runs to make the installed completion;
// it is left out of --help as no user needs it.
bool asksForCompletion(int argc, const char* const* argv) {
    return argc == 3 && std::string_view(argv[1]) == "--completion" &&
           std::string_view(argv[2]) == "bash";
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CliOptions options;
    CLI::App app{
        "Writes an HTML page whose table has an animated background, as Plaxon saves it: "
        "NAME.htm, and with an animation NAME.gif, with a cell pattern file NAME-cell.gif, and "
        "the design they were made from, NAME.plaxon.",
        "plaxon-cli"};
    addCommandLineOptions(app, options);
    app.formatter_fn([](const CLI::App* described, const std::string&, CLI::AppFormatMode) {
        return commandLineHelp(*described);
    });
    if (asksForCompletion(argc, argv)) {
        out << bashCompletion(app);
        return {std::nullopt, 0};
    }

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
