#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/BashCompletion.h"
#include "cli/CliHelp.h"
#include "cli/CommandLineOptions.h"
#include "cli/ExitStatus.h"
#include "cli/ProgramFolder.h"
#include "core/cellpattern/PatternFolder.h"
#include "core/design/DesignSettings.h"

namespace plaxon {

namespace {

// `plaxon-cli --completion bash`, which the build runs to make the installed completion;
// it is left out of --help as no user needs it.
bool asksForCompletion(int argc, const char* const* argv) {
    return argc == 3 && std::string_view(argv[1]) == "--completion" &&
           std::string_view(argv[2]) == "bash";
}

// A check box's option followed by a number, as earlier builds took it: why the number is left
// over, or nothing.
std::optional<std::string> valueGivenToFlag(int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view next(argv[i + 1]);
        if (next.empty() || next.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        for (const DesignSetting& setting : designSettings()) {
            if (setting.type != SettingType::Flag || setting.oppositeOption.empty())
                continue;
            const bool sets = setting.flagSets;
            const std::string_view setOption = sets ? setting.option : setting.oppositeOption;
            const std::string_view clearOption = sets ? setting.oppositeOption : setting.option;
            if (argv[i] == setting.option || argv[i] == setting.oppositeOption) {
                return std::string(argv[i]) + " is a check box and takes no value; give " +
                       std::string(setOption) + " to set it or " + std::string(clearOption) +
                       " to clear it";
            }
        }
    }
    return std::nullopt;
}

// CLI11's wording of an option given twice or without its value, in plain words; any other
// error as CLI11 words it.
std::string plainParseError(const CLI::ParseError& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    if (colon == std::string::npos || what.rfind("--", 0) != 0)
        return what;
    const std::string option = what.substr(0, colon);
    const std::string_view reason = std::string_view(what).substr(colon + 2);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        reason.rfind("At Most 1 required but received", 0) == 0) {
        return option + ": given twice; give it once";
    }
    if (reason.rfind("1 required", 0) == 0 && reason.size() > 8 &&
        reason.substr(reason.size() - 8) == " missing") {
        return option + ": needs a value";
    }
    return what;
}

// Help, version or completion written: an answer that did not reach its reader (a full disk, a
// closed pipe) is a failure. The caller clears errno before writing, so it holds the reason.
ParsedCommandLine answered(std::ostream& out, std::ostream& err) {
    out.flush();
    if (out)
        return {std::nullopt, kExitSuccess};
    const int error = errno;
    err << "plaxon-cli: Cannot write the output: "
        << (error != 0 ? std::strerror(error) : "the output refused it") << "\n";
    return {std::nullopt, kExitWriteFailed};
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CliOptions options;
    options.programFolder = runningProgramFolder();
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
        errno = 0;
        out << bashCompletion(app, builtInPatternNames(patternFolderIn(options.programFolder)));
        return answered(out, err);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            errno = 0;
            app.exit(error, out, err);
            return answered(out, err);
        }
        const auto flagValue = dynamic_cast<const CLI::ExtrasError*>(&error)
                                   ? valueGivenToFlag(argc, argv)
                                   : std::nullopt;
        err << "plaxon-cli: " << flagValue.value_or(plainParseError(error)) << "\n";
        return {std::nullopt, kExitUsageError};
    }
    return {std::move(options), 0};
}

}  // namespace plaxon
