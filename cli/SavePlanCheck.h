#pragma once

#include <optional>
#include <string>

#include "core/base/Status.h"
#include "core/save/SaveOptions.h"

namespace plaxon {

// What the command line asks of a save once its size is known, before it is written: an
// animation expected beyond kLargeAnimationBytes only with --force, and frames dumped only
// where they fit.
Status checkSavePlan(const AnimationPlan& plan, const ExpectedBytes& expected, bool force,
                     const std::optional<std::string>& dumpFolder);

}  // namespace plaxon
