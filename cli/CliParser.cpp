#include "cli/CliParser.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <string>
#include <vector>

#include "cli/CellPatternOptions.h"
#include "cli/NumberOption.h"
#include "core/design/AnimationKindNames.h"

namespace plaxon {

namespace {

constexpr int kUsageError = 2;
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// The option of one design setting, as its type reads it. Numbers are taken as a field takes
// them, any int, and the setters clamp them; only the seed keeps to its limits.
void addSettingOption(CLI::App& app, const DesignSetting& setting,
                      std::vector<GivenSetting>& given) {
    const std::string name(setting.option);
    const std::string help(setting.help);
    const auto take = [&given, &setting](const SettingValue& value) {
        given.push_back(GivenSetting{&setting, value});
    };
    switch (setting.type) {
        case SettingType::Number:
            addNumberOption(
                app, name, kIntMin, kIntMax, [take](std::int64_t n) { take(SettingValue(n)); },
                help);
            return;
        case SettingType::Seed:
            addNumberOption(
                app, name, setting.min, setting.max,
                [take](std::int64_t n) { take(SettingValue(n)); }, help);
            return;
        case SettingType::Switch:
            addNumberOption(
                app, name, kIntMin, kIntMax, [take](std::int64_t n) { take(SettingValue(n != 0)); },
                help);
            return;
        case SettingType::Flag:
            app.add_flag_callback(
                name, [take, &setting] { take(SettingValue(setting.flagSets)); }, help);
            return;
        case SettingType::Color:
            app.add_option_function<std::string>(
                   name,
                   [take, &setting, name](const std::string& text) {
                       const auto color = colorByNameOrText(setting.colorList, text);
                       if (!color) {
                           throw CLI::ValidationError(
                               name, "'" + text +
                                         "' is not a colour; give #rrggbb or a name such as "
                                         "White, Black, Gray or Teal");
                       }
                       take(SettingValue(*color));
                   },
                   help)
                ->type_name("COLOR");
            return;
        case SettingType::Text:
            break;
    }
    CLI::Option* option = app.add_option_function<std::string>(
        name, [take](const std::string& text) { take(SettingValue(text)); }, help);
    if (setting.section == SettingSection::CellPattern) {
        option->type_name("rect|roundrect|FILE.bmp")
            ->check(CLI::Validator(cellPatternArgumentError, "", "CellPattern"));
    } else {
        option->type_name("FILE");
    }
}

void addAnimationChoice(CLI::App& app, CliOptions& options) {
    std::vector<std::string> kinds;
    for (const AnimationKind kind : animationKinds())
        kinds.emplace_back(kindName(kind));
    app.add_option("--animation", options.animation, "The animation to write")
        ->check(CLI::IsMember(kinds));
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    CliOptions options;
    CLI::App app{
        "Writes an HTML page whose table has an animated background, as Plaxon saves it:\n"
        "NAME.htm, and with an animation NAME.gif, with a cell pattern file NAME-cell.gif, and\n"
        "the design they were made from, NAME.plaxon.",
        "plaxon-cli"};
    app.add_option("NAME", options.name,
                   "Where to write: a path without extension (an extension given is dropped)")
        ->required();
    app.add_option("--design", options.designFile,
                   "Start from the design in this .plaxon file; the options given change it")
        ->type_name("FILE");
    addAnimationChoice(app, options);
    for (const DesignSetting& setting : designSettings())
        addSettingOption(app, setting, options.settings);
    app.add_flag("--tile", options.tile, "Moving stripes: fit the size to whole pattern tiles");
    app.add_flag("--fit-to-cell", options.fitToCell,
                 "Rotating stripes: take the size of one table cell");
    app.add_option("--dump-frames", options.dumpFramesFolder,
                   "Also write every true 24-bit frame as a PPM file into this folder");
    app.add_flag("--json", options.json, "Print what was written as one JSON object");
    app.add_flag("--force", options.force,
                 "Write an animation even when it would take more than 1 GiB");
    app.footer(
        "Exit status: 0 when everything was written; 1 when writing failed (a file or the --json "
        "report could not be written; the previous files stay as they were); 2 when the request "
        "is wrong (an unknown or misfitting option, a malformed number, a missing file, a bad "
        "design file, a size refused before anything is written); 128 + N when signal N stopped "
        "the run.");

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
