#include "cli/SavePlanCheck.h"

#include "cli/FrameDump.h"
#include "core/save/SizeEstimate.h"

namespace plaxon {

Status checkSavePlan(const AnimationPlan& plan, bool force,
                     const std::optional<std::string>& dumpFolder) {
    const std::int64_t bytes = estimatedAnimationBytes(plan);
    if (bytes > kLargeAnimationBytes && !force) {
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
