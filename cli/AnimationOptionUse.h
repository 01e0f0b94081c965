#pragma once

#include "cli/CliOptions.h"
#include "core/base/Status.h"

namespace plaxon {

// Refuses the first animation option given that the chosen kind's dialog has no field for, or
// any animation option without --animation, naming the kinds it applies to:
// "--picture does not apply to Moving Stripes; it applies only to Dynamic Picture".
Status checkAnimationOptionsApply(const AnimationOptions& options);

}  // namespace plaxon
