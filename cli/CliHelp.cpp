/*
 * Writes the help text by appending to one string handed from function to function. Each design
 * setting is matched to its CLI11 option by name: the option gives the spelling, the setting gives
 * the help, range and default. Options that are no design setting are picked by their group name
 * instead. Defaults are read from freshly built designs through the settings' own getters, so they
 * follow the design code without being repeated here. Descriptions and paragraphs pass through
 * appendWrapped(), which fills them to the line width.
 */
#include "cli/CliHelp.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/CommandLineOptions.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignSettings.h"

namespace plaxon {

namespace {

constexpr std::size_t kNameColumn = 2;
constexpr std::size_t kTextColumn = 30;
constexpr std::size_t kLineWidth = 79;
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// `words` filled into lines that start `indent` columns in; the first continues `line`.
void appendWrapped(std::string& help, std::string line, const std::string& words,
                   std::size_t indent = kTextColumn) {
    std::istringstream in(words);
    std::string word;
    bool lineHasWords = false;
    // Extraction splits at any white space, so line breaks and runs of spaces in `words` come out
    // as single spaces.
    while (in >> word) {
        // The 1 counts the space before the word. After an indent of 30, a line has room for 49
        // characters; a longer word is still placed whole and overruns. Without lineHasWords such
        // a word would first push out a line holding nothing but the indent.
        if (lineHasWords && line.size() + 1 + word.size() > kLineWidth) {
            help += line + "\n";
            line = std::string(indent, ' ');
            lineHasWords = false;
        }
        if (lineHasWords)
            line += ' ';
        line += word;
        lineHasWords = true;
    }
    // Written even when `words` is empty, so a name already held in `line` still appears.
    help += line + "\n";
}

// One option: its name and value, then its description in a column of its own (on the next
// line when the name reaches into it).
void appendEntry(std::string& help, const std::string& name, const std::string& description) {
    std::string line = std::string(kNameColumn, ' ') + name;
    // Two spaces must separate name and text. A name of 26 characters makes 2 + 26 + 2 = 30 and
    // stays on the line; one of 27 makes 31 and gets a line of its own.
    if (line.size() + 2 > kTextColumn) {
        help += line + "\n";
        line.clear();
    }
    line.resize(kTextColumn, ' ');
    appendWrapped(help, line, description);
}

void appendHeading(std::string& help, const std::string& heading) {
    help += "\n" + heading + ":\n";
}

std::string optionWithValue(const CLI::Option& option) {
    if (!option.nonpositional())
        return option.get_name();
    std::string name;
    for (const std::string& shortName : option.get_snames())
        name += "-" + shortName + ", ";
    // front() needs a long name, so an option with short names only must not get here. Short name
    // x, long name size and type N give "-x, --size N"; a flag expects no value and shows none.
    name += "--" + option.get_lnames().front();
    if (option.get_expected_min() > 0 && !option.get_type_name().empty())
        name += " " + option.get_type_name();
    return name;
}

std::string nameOfColor(ColorList list, Rgb color) {
    // The first match wins, so of two names for one colour the earlier in the list is shown. A
    // colour without a name is shown as colorText() writes it.
    for (int i = kCustomColorItem + 1; i < kColorItemCount; ++i) {
        if (const NamedColor item = colorItem(list, i); item.color == color)
            return std::string(item.name);
    }
    return colorText(color);
}

std::string rangeOf(const DesignSetting& setting) {
    const bool number =
        setting.type == SettingType::Number || setting.type == SettingType::OptionalNumber;
    // Bounds that span the whole of int restrict nothing worth telling. Otherwise 1 and kIntMax
    // read "at least 1", and 1 and 100 read "1 to 100".
    if (!number || (setting.min == kIntMin && setting.max == kIntMax))
        return "";
    if (setting.max == kIntMax)
        return "at least " + std::to_string(setting.min);
    return std::to_string(setting.min) + " to " + std::to_string(setting.max);
}

// The value `design` gives the setting, as --help shows a default; empty for none.
std::string shownValue(const DesignSetting& setting, const Design& design) {
    const SettingValue value = setting.get(design);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "checked" : "unchecked";
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* color = std::get_if<Rgb>(&value))
        return nameOfColor(setting.colorList, *color);
    if (const auto* textValue = std::get_if<std::string>(&value))
        return *textValue;
    // Reached when the value holds none of the types above, which is how an unset setting arrives
    // here; its meaning may be empty.
    return std::string(setting.unsetMeaning);
}

// The defaults of a cell pattern setting: one value, or one per shape where they differ.
std::string patternDefault(const DesignSetting& setting) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string_view pattern : {kRectanglePattern, kRoundRectPattern}) {
        Design design;
        design.cellPattern = defaultCellPattern(std::string(pattern));
        // A setting for one shape only adds a single value, which is then shown without the
        // shape's name.
        if (settingApplies(setting, design))
            values.emplace_back(pattern, shownValue(setting, design));
    }
    // Two values of 4 and 6 are listed, each with its shape's name; two equal ones are shown once.
    // The empty case must take this way too, as front() needs an element; the loop then adds
    // nothing and the text stays empty, which describedSetting() reads as no default.
    if (values.empty() || (values.size() == 2 && values[0].second != values[1].second)) {
        std::string text;
        for (const auto& [pattern, value] : values)
            text += (text.empty() ? "" : ", ") + value + " for " + pattern;
        return text;
    }
    return values.front().second;
}

// Joins the parts in a fixed order. Help "Width", a range of 1 to 100 and a default of 20 give
// "Width; 1 to 100; default 20".
std::string describedSetting(const DesignSetting& setting, const std::string& defaultValue) {
    std::string description(setting.help);
    if (const std::string range = rangeOf(setting); !range.empty())
        description += "; " + range;
    if (setting.type == SettingType::Color)
        description += "; #rrggbb or a colour name";
    // For a flag the default is the word "checked" or "unchecked", which needs a sentence of its
    // own.
    if (setting.type == SettingType::Flag)
        description += "; the box is " + defaultValue + " by default";
    else if (!defaultValue.empty())
        description += "; default " + defaultValue;
    if (setting.section == SettingSection::CellPattern && setting.patterns == PatternUse::Shapes)
        description += " (rect and roundrect only)";
    if (setting.section == SettingSection::CellPattern && setting.patterns == PatternUse::RoundRect)
        description += " (roundrect only)";
    return description;
}

void appendSetting(std::string& help, const CLI::App& app, const DesignSetting& setting,
                   const std::string& defaultValue) {
    // get_option() throws when the app has no option of that name, so every setting shown must
    // have been added to `app` beforehand.
    const CLI::Option* option = app.get_option(std::string(setting.option));
    appendEntry(help, optionWithValue(*option), describedSetting(setting, defaultValue));
    if (!setting.oppositeOption.empty()) {
        const CLI::Option* opposite = app.get_option(std::string(setting.oppositeOption));
        appendEntry(help, optionWithValue(*opposite), opposite->get_description());
    }
}

void appendGroupOptions(std::string& help, const CLI::App& app, std::string_view group) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group() == group)
            appendEntry(help, optionWithValue(*option), option->get_description());
    }
}

void appendTable(std::string& help, const CLI::App& app) {
    appendHeading(help, "Table options");
    const Design design = defaultDesign();
    for (const DesignSetting& setting : designSettings()) {
        if (setting.section == SettingSection::Table)
            appendSetting(help, app, setting, shownValue(setting, design));
    }
}

void appendAnimation(std::string& help, const CLI::App& app, AnimationKind kind) {
    appendHeading(help, std::string(kindTitle(kind)) + " options (--animation " +
                            std::string(kindName(kind)) + ")");
    // Built for this kind, so a setting shared by several kinds can show a different default under
    // each heading.
    const Design design = defaultDesign(kind);
    for (const DesignSetting& setting : designSettings()) {
        if (setting.section == SettingSection::Animation && setting.appliesTo(kind))
            appendSetting(help, app, setting, shownValue(setting, design));
    }
    // The group's name must equal the kind's title exactly, or its options are missing from the
    // help.
    appendGroupOptions(help, app, kindTitle(kind));
}

void appendCellPattern(std::string& help, const CLI::App& app) {
    appendHeading(help, "Cell pattern options");
    for (const DesignSetting& setting : designSettings()) {
        if (setting.section != SettingSection::CellPattern)
            continue;
        // The pattern itself has no default: without it there is none.
        const bool isPattern = setting.type == SettingType::Text;
        appendSetting(help, app, setting, isPattern ? "" : patternDefault(setting));
    }
}

void appendExitStatus(std::string& help) {
    appendHeading(help, "Exit status");
    appendEntry(help, "0", "Everything was written (and the --json report too)");
    appendEntry(help, "1",
                "Writing failed: a file or a dumped frame could not be written, or memory ran "
                "out, and the previous files stay as they were; or the --json report, help or "
                "version could not be written (the files of a save were written)");
    appendEntry(help, "2",
                "The request is wrong: an unknown or misfitting option, a malformed number or "
                "colour, a missing NAME or a NAME whose folder is missing, a missing or "
                "unusable file, a bad design file, a picture that does not load, a size "
                "refused before anything is written");
    // For example, SIGINT is signal 2 and gives status 130.
    appendEntry(help, "128 + N", "Signal N stopped the run; nothing was replaced");
}

}  // namespace

std::string commandLineHelp(const CLI::App& app) {
    std::string help = "Usage: plaxon-cli [OPTION]... NAME\n\n";
    // An indent of 0 keeps the paragraph's further lines at the left edge instead of in the text
    // column.
    appendWrapped(help, "", app.get_description(), 0);
    help += "\n";
    appendWrapped(
        help, "",
        "Numbers are whole decimal numbers; one out of its option's range is "
        "clamped, as the program's fields do (--seed refuses it). Animation options apply "
        "only with --animation and to the kinds whose group lists them.",
        0);
    appendTable(help, app);
    for (const AnimationKind kind : animationKinds())
        appendAnimation(help, app, kind);
    appendCellPattern(help, app);
    appendHeading(help, "Output options");
    appendGroupOptions(help, app, kOutputGroup);
    appendExitStatus(help);
    return help;
}

}  // namespace plaxon
