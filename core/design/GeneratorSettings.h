#pragma once

#include <memory>

#include "core/anim/AnimationKind.h"
#include "core/anim/AnimationSave.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Status.h"
#include "core/design/Design.h"

namespace plaxon {

// A fresh generator of `kind` with its own defaults; nothing for None.
std::unique_ptr<GeneratorBase> makeGenerator(AnimationKind kind);

// What `generator` (of `kind`) holds now. The seed is the generator's own when it has one,
// else the one its last save drew with, else nothing.
AnimationSettings settingsOf(const GeneratorBase& generator, AnimationKind kind);

// Sets `generator` (of `kind`) through its clamping setters, so that settingsOf() gives
// `settings` back wherever they are within the setters' limits.
void applySettings(const AnimationSettings& settings, AnimationKind kind, GeneratorBase& generator);

// Saves the animation `generator` (of `kind`) holds to its animation path, as its dialog's
// "Save Animated Gif" does.
Result<SaveSummary> renderAnimation(GeneratorBase& generator, AnimationKind kind,
                                    const SaveOptions& options);

}  // namespace plaxon
