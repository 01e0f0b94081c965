#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/anim/AnimationKind.h"
#include "core/anim/GeneratorBase.h"

namespace plaxon {

// The animation kinds in the order the type chooser lists them (None left out).
const std::vector<AnimationKind>& animationKinds();

// The name a design file and --animation use ("moving-stripes"); empty for None.
std::string_view kindName(AnimationKind kind);

// The title the type chooser shows ("Moving Stripes"); empty for None.
std::string_view kindTitle(AnimationKind kind);

// The kind called `name`, or nothing for an unknown name.
std::optional<AnimationKind> kindNamed(std::string_view name);

// A fresh generator of `kind` with its own defaults; nothing for None. Everything else a kind
// does (its settings, its seed, its save, the figures of a report) its generator answers.
std::unique_ptr<GeneratorBase> makeGenerator(AnimationKind kind);

}  // namespace plaxon
