#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cli/CliOptions.h"
#include "core/anim/AnimationSave.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Status.h"

namespace plaxon {

class TableModel;

// One animation kind as the command line drives it: the generator the kind's dialog creates,
// set from the options as the dialog's fields set it.
class CliAnimation {
public:
    virtual ~CliAnimation() = default;

    virtual GeneratorBase& generator() = 0;

    // Sets the generator's own fields from the options; unset options keep the dialog's
    // initial values. An error here is a usage error.
    virtual Status configure(const AnimationOptions& options, const TableModel& table) = 0;

    // Saves the animation to the generator's animation path.
    virtual Result<SaveSummary> save(const SaveOptions& options) = 0;

    // Adds what the save used or stored back (beyond the summary) to the "animation" object.
    virtual void describe(nlohmann::json& animation) const = 0;

protected:
    CliAnimation() = default;
    CliAnimation(const CliAnimation&) = default;
    CliAnimation& operator=(const CliAnimation&) = default;
};

// The --animation names, in the order the type chooser lists the kinds.
std::vector<std::string_view> cliAnimationKinds();

// The kind named `kind`, or nothing for an unknown name.
std::unique_ptr<CliAnimation> makeCliAnimation(std::string_view kind);

}  // namespace plaxon
