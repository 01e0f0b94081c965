#include "cli/CommandLineOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "cli/CellPatternOptions.h"
#include "cli/NumberOption.h"
#include "core/base/ProgramVersion.h"
#include "core/design/AnimationKinds.h"

namespace plaxon {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

std::string text(std::string_view view) {
    return std::string(view);
}

// A check box: its option sets the setting's flag value, the opposite option the other one, so
// that the command line can undo what a design file holds.
void addFlagOptions(CLI::App& app, const DesignSetting& setting, std::vector<GivenSetting>& given) {
    const auto addFlag = [&](std::string_view option, bool value, const std::string& help) {
        app.add_flag_callback(
            text(option),
            [&given, &setting, option, value] {
                given.push_back(GivenSetting{&setting, SettingValue(value), option});
            },
            help);
    };
    addFlag(setting.option, setting.flagSets, text(setting.help));
    if (!setting.oppositeOption.empty()) {
        addFlag(setting.oppositeOption, !setting.flagSets,
                "Undo " + text(setting.option) + ", as a design file may hold it");
    }
}

void addChoiceOption(CLI::App& app, const DesignSetting& setting,
                     const std::function<void(const SettingValue&)>& take) {
    std::string typeName;
    std::string listed;
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
        typeName += (i == 0 ? "" : "|") + text(setting.choices[i]);
        listed += (i == 0                            ? ""
                   : i + 1 == setting.choices.size() ? " or "
                                                     : ", ") +
                  text(setting.choices[i]);
    }
    const std::string name(setting.option);
    app.add_option_function<std::string>(
           name,
           [take, &setting, name, listed](const std::string& value) {
               for (const std::string_view choice : setting.choices) {
                   if (value == choice) {
                       take(SettingValue(value));
                       return;
                   }
               }
               throw CLI::ValidationError(name, "'" + value + "' is not one of " + listed);
           },
           text(setting.help))
        ->type_name(typeName);
}

// The option of one design setting, as its type reads it. Numbers are taken as a field takes
// them, any int, and the setters clamp them; only the seed keeps to its limits.
void addSettingOption(CLI::App& app, const DesignSetting& setting, CliOptions& options) {
    std::vector<GivenSetting>& given = options.settings;
    const std::string name(setting.option);
    const std::string help(setting.help);
    const auto take = [&given, &setting](const SettingValue& value) {
        given.push_back(GivenSetting{&setting, value, setting.optionName()});
    };
    switch (setting.type) {
        case SettingType::Number:
        case SettingType::OptionalNumber: {
            // Only optional numbers keep to their limits: nothing clamps them.
            const bool limited = setting.type == SettingType::OptionalNumber;
            addNumberOption(
                app, name, limited ? setting.min : kIntMin, limited ? setting.max : kIntMax,
                [take](std::int64_t n) { take(SettingValue(n)); }, help)
                ->type_name(text(kNumberValue));
            return;
        }
        case SettingType::Flag:
            addFlagOptions(app, setting, given);
            return;
        case SettingType::Color:
            app.add_option_function<std::string>(
                   name,
                   [take, &setting, name](const std::string& value) {
                       const auto color = colorByNameOrText(setting.colorList, value);
                       if (!color) {
                           throw CLI::ValidationError(
                               name, "'" + value +
                                         "' is not a colour; give #rrggbb or a name such as "
                                         "White, Black, Gray or Teal");
                       }
                       take(SettingValue(*color));
                   },
                   help)
                ->type_name(text(kColorValue));
            return;
        case SettingType::Choice:
            addChoiceOption(app, setting, take);
            return;
        case SettingType::Text:
            break;
    }
    CLI::Option* option = app.add_option_function<std::string>(
        name, [take](const std::string& value) { take(SettingValue(value)); }, help);
    if (setting.section == SettingSection::CellPattern) {
        option->type_name(text(kPatternValue))
            ->transform(CLI::Validator(
                [&options](std::string& pattern) {
                    return takeCellPatternArgument(pattern, options.programFolder);
                },
                "", "CellPattern"));
    } else {
        option->type_name(text(kFileValue));
    }
}

void addAnimationChoice(CLI::App& app, CliOptions& options) {
    std::vector<std::string> kinds;
    std::string names;
    for (const AnimationKind kind : animationKinds()) {
        kinds.emplace_back(kindName(kind));
        names += (names.empty() ? "" : ", ") + kinds.back();
    }
    app.add_option("--animation", options.animation, "The animation to write: " + names)
        ->check(CLI::IsMember(kinds).description(""))
        ->type_name(text(kKindValue))
        ->group(text(kOutputGroup));
}

}  // namespace

void addCommandLineOptions(CLI::App& app, CliOptions& options) {
    const std::string output(kOutputGroup);
    app.add_option("NAME", options.name,
                   "Where to write: a path without extension (an extension given is dropped)")
        ->required()
        ->group(output);
    app.add_option("--design", options.designFile,
                   "Start from the design in this .plaxon file; the options given change it")
        ->type_name(text(kFileValue))
        ->group(output);
    addAnimationChoice(app, options);
    for (const DesignSetting& setting : designSettings())
        addSettingOption(app, setting, options);
    app.add_flag("--tile", options.tile, "Fit the size to whole pattern tiles")
        ->group(text(kindTitle(AnimationKind::MovingStripes)));
    app.add_flag("--fit-to-cell", options.fitToCell, "Take the size of one table cell")
        ->group(text(kindTitle(AnimationKind::RotatingStripes)));
    app.add_option("--dump-frames", options.dumpFramesFolder,
                   "Also write every true 24-bit frame as a PPM file into this folder")
        ->type_name(text(kFolderValue))
        ->group(output);
    app.add_flag("--json", options.json, "Print what was written as one JSON object")
        ->group(output);
    app.add_flag("--force", options.force,
                 "Write an animation even when it is expected to take more than 1 GiB (its "
                 "first frames are encoded to tell)")
        ->group(output);
    app.add_flag("-q,--quiet", options.quiet,
                 "Show no progress; without it a save that takes a while shows its progress on "
                 "standard error when that is a terminal")
        ->group(output);
    app.set_help_flag("-h,--help", "Print this help and exit")->group(output);
    app.set_version_flag("--version", "plaxon-cli " + text(programVersion()),
                         "Print the version and exit")
        ->group(output);
}

}  // namespace plaxon
