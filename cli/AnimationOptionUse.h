#pragma once

#include "cli/CliOptions.h"
#include "core/anim/AnimationKind.h"
#include "core/base/Status.h"

namespace plaxon {

// Refuses the first animation option given that `kind`'s dialog has no field for, or any
// animation option without an animation (None), naming the kinds it applies to:
// "--picture does not apply to Moving Stripes; it applies only to Dynamic Picture".
Status checkAnimationOptionsApply(const CliOptions& options, AnimationKind kind);

}  // namespace plaxon
