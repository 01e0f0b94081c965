#include "cli/SavePlanCheck.h"

#include "cli/FrameDump.h"
#include "core/save/SizeEstimate.h"

namespace plaxon {

Status checkSavePlan(const AnimationPlan& plan, const ExpectedBytes& expected, bool force,
                     const std::optional<std::string>& dumpFolder) {
    if (const std::int64_t bytes = force ? 0 : bytesToConfirm(plan, expected); bytes > 0) {
        return requestError("The animation would take about " + byteSizeText(bytes) +
                            "; give --force to write it anyway");
    }
    if (dumpFolder) {
        if (Status room = checkFrameDumpRoom(*dumpFolder, plan); !room)
            return requestError(room.message());
    }
    return Status::ok();
}

}  // namespace plaxon
