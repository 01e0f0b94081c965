/*
 * Turns the options given into pairs of a name and a bit set of kinds, then tests the chosen
 * kind's bit against each set and stops at the first that lacks it. The pairs come from the
 * settings of the Animation section, followed by the two size switches, which are plain flags in
 * CliOptions and so get their kinds here. Refusals and the kinds they name are read from the same
 * sets, so the two agree.
 */
#include "cli/AnimationOptionUse.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/design/AnimationKinds.h"

namespace plaxon {

namespace {

KindSet everyKind() {
    KindSet kinds = 0;
    for (const AnimationKind kind : animationKinds())
        kinds |= kindBit(kind);
    return kinds;
}

std::string whereItApplies(KindSet kinds) {
    // Clearing the lowest set bit leaves zero when at most one is set: 0b0100 & 0b0011 is 0, while
    // 0b0110 & 0b0101 is 0b0100.
    const bool single = (kinds & (kinds - 1)) == 0;
    return (single ? "it applies only to " : "it applies to ") + kindTitles(kinds);
}

// An animation option given on the command line and the kinds whose dialog has its field.
struct OptionUse {
    std::string_view name;
    KindSet kinds;
};

std::vector<OptionUse> animationOptionsGiven(const CliOptions& options) {
    std::vector<OptionUse> given;
    for (const GivenSetting& setting : options.settings) {
        if (setting.setting->section == SettingSection::Animation)
            given.push_back({setting.option, setting.setting->kinds});
    }
    if (options.tile)
        given.push_back({"--tile", kindBit(AnimationKind::MovingStripes)});
    if (options.fitToCell)
        given.push_back({"--fit-to-cell", kindBit(AnimationKind::RotatingStripes)});
    return given;
}

}  // namespace

Status checkAnimationOptionsApply(const CliOptions& options, AnimationKind kind) {
    for (const OptionUse& use : animationOptionsGiven(options)) {
        const std::string name(use.name);
        if (kind == AnimationKind::None) {
            // An option that every kind takes gets the short text, as a list of all kinds would
            // tell the user nothing.
            if (use.kinds == everyKind())
                return Error{name + " needs --animation"};
            return Error{name + " needs --animation; " + whereItApplies(use.kinds)};
        }
        if ((use.kinds & kindBit(kind)) == 0) {
            return Error{name + " does not apply to " + std::string(kindTitle(kind)) + "; " +
                         whereItApplies(use.kinds)};
        }
    }
    return Status::ok();
}

}  // namespace plaxon
