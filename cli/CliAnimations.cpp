#include "cli/CliAnimation.h"

#include "cli/StripesOptions.h"

namespace plaxon {

std::vector<std::string_view> cliAnimationKinds() {
    return {"moving-stripes", "rotating-stripes", "blinking-clouds", "flowing-clouds",
            "dynamic-picture"};
}

// Each kind's options file supplies its factory.
std::unique_ptr<CliAnimation> makeCliAnimation(std::string_view kind) {
    if (auto stripes = makeStripesCliAnimation(kind))
        return stripes;
    return nullptr;
}

}  // namespace plaxon
