#pragma once

#include <optional>

#include "core/base/OutputSettings.h"
#include "core/base/Status.h"

namespace plaxon {

// How an animation is encoded as WebP. Without a quality every frame is lossless and exact;
// with one (0 to 100, higher is better and larger) the frames are lossy.
struct WebPOptions {
    std::optional<int> quality;
};

// Whether the options can be used; the error names the bad setting and the range.
Status checkWebPOptions(const WebPOptions& options);

}  // namespace plaxon
