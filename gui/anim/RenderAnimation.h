#pragma once

#include "core/anim/AnimationKind.h"
#include "core/anim/AnimationSave.h"
#include "core/base/Status.h"

namespace plaxon {

class GeneratorBase;

// Saves the animation `generator` (of `kind`) holds to its animation path, as its dialog's
// "Save Animated Gif" does, for a render no dialog asked for.
Result<SaveSummary> renderAnimation(GeneratorBase& generator, AnimationKind kind,
                                    const SaveOptions& options);

}  // namespace plaxon
