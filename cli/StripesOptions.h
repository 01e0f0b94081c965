#pragma once

#include <memory>
#include <string_view>

#include "cli/CliAnimation.h"

namespace plaxon {

// "moving-stripes" and "rotating-stripes" as the command line drives them: the dialogs'
// initial values (both 120 × 120), then the options given, through the generators' setters.
// Nothing for any other kind.
std::unique_ptr<CliAnimation> makeStripesCliAnimation(std::string_view kind);

}  // namespace plaxon
