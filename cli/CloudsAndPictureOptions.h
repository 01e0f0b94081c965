#pragma once

#include <memory>
#include <string_view>

#include "cli/CliAnimation.h"

namespace plaxon {

inline constexpr std::string_view kBlinkingCloudsKind = "blinking-clouds";
inline constexpr std::string_view kFlowingCloudsKind = "flowing-clouds";
inline constexpr std::string_view kDynamicPictureKind = "dynamic-picture";

// The command line's blinking clouds, flowing clouds or dynamic picture, or nothing for
// another kind. A dynamic picture without a picture file is refused; options the kind has no
// field for were refused before (checkAnimationOptionsApply).
std::unique_ptr<CliAnimation> makeCloudsOrPictureCliAnimation(std::string_view kind);

}  // namespace plaxon
