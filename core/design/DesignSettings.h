#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/anim/AnimationKind.h"
#include "core/base/Color.h"
#include "core/design/Design.h"

namespace plaxon {

// How a setting is written: a whole number; a flag (a check box: true or false in a design,
// an option without a value on the command line); a colour ("#rrggbb" or a colour name); a
// text (a file or a pattern name); a number or nothing (the clouds' seed, the WebP quality);
// one of a few names (the output format).
enum class SettingType { Number, Flag, Color, Text, OptionalNumber, Choice };

// The section of a design a setting belongs to, and its object in the design file.
enum class SettingSection { Table, Animation, CellPattern };

// The animation kinds whose dialog has a setting, one bit per kind.
using KindSet = unsigned;
constexpr KindSet kindBit(AnimationKind kind) {
    return 1u << static_cast<unsigned>(kind);
}

// The cell patterns a cell pattern setting means something for.
enum class PatternUse { Any, Shapes, RoundRect };

// A setting's value: bool (Flag), std::int64_t (Number, OptionalNumber), Rgb (Color),
// std::string (Text, Choice), or std::monostate for an optional number left unset.
using SettingValue = std::variant<std::monostate, bool, std::int64_t, Rgb, std::string>;

// One setting of a design, as the command line, the design file and --json name it.
struct DesignSetting {
    std::string_view key;     // in the design file and --json
    std::string_view option;  // on the command line
    SettingType type = SettingType::Number;
    SettingSection section = SettingSection::Table;
    KindSet kinds = 0;                      // Animation settings only
    PatternUse patterns = PatternUse::Any;  // CellPattern settings only
    std::int64_t min = 0;                   // Number and OptionalNumber: the values it can
    std::int64_t max = 0;                   // hold; a design file beyond them is refused
    ColorList colorList = ColorList::Page;  // Color: the list its names come from
    bool flagSets = true;                   // Flag: what giving the option sets
    std::string_view oppositeOption;        // Flag: the option that sets the other value
    std::string_view optionGroup;           // names a run of options in messages, if any
    std::vector<std::string_view> choices;  // Choice: the names it takes
    std::string_view unsetMeaning;          // OptionalNumber: what leaving it unset does
    std::string_view help;
    std::function<SettingValue(const Design&)> get;
    std::function<void(Design&, const SettingValue&)> set;

    // The option, or the run of options it belongs to, as messages name it.
    std::string_view optionName() const { return optionGroup.empty() ? option : optionGroup; }
    bool appliesTo(AnimationKind kind) const { return (kinds & kindBit(kind)) != 0; }
};

// THE table of settings: the table's, then the animations', then the cell pattern's. Setting
// the cell pattern's "pattern" starts that pattern from its initial measurements, so it comes
// before the measurements.
const std::vector<DesignSetting>& designSettings();

// The setting called `key` in `section`, or nothing.
const DesignSetting* findSetting(SettingSection section, std::string_view key);

// Whether `setting` means something in `design` (its kind, its cell pattern).
bool settingApplies(const DesignSetting& setting, const Design& design);

// "Moving Stripes", "Moving Stripes and Rotating Stripes", "A, B and C".
std::string kindTitles(KindSet kinds);

}  // namespace plaxon
