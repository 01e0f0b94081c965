/*
 * Creates a kind by name: the stripes factory is asked first, and a null answer passes the name on
 * to the clouds and picture factory.
 */
#include "cli/CliAnimation.h"

#include "cli/CloudsAndPictureOptions.h"
#include "cli/StripesOptions.h"

namespace plaxon {

std::vector<std::string_view> cliAnimationKinds() {
    return {"moving-stripes", "rotating-stripes", "blinking-clouds", "flowing-clouds",
            "dynamic-picture"};
}

std::unique_ptr<CliAnimation> makeCliAnimation(std::string_view kind) {
    if (auto stripes = makeStripesCliAnimation(kind)) return stripes;
    return makeCloudsOrPictureCliAnimation(kind);
}

}  // namespace plaxon
