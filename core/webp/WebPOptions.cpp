/*
 * Checks an animation's encoding settings: an absent quality passes, and both ends of the range, 0
 * and kMaxWebPQuality, are accepted.
 */
#include "core/webp/WebPOptions.h"

#include <string>

namespace plaxon {

Status checkWebPOptions(const WebPOptions& options) {
    if (options.quality && (*options.quality < 0 || *options.quality > kMaxWebPQuality)) {
        return requestError("The WebP quality must be between 0 and " +
                            std::to_string(kMaxWebPQuality) + ", not " +
                            std::to_string(*options.quality));
    }
    return {};
}

}  // namespace plaxon
