#pragma once

#include "core/save/AnimationWriter.h"
#include "core/webp/WebPOptions.h"

namespace plaxon {

// Animations as one animated WebP that loops forever, each frame the true 24-bit frame
// (lossless, unless the options give a quality); cut-away pixels are fully transparent. It has
// no palette, so it reports no colours.
class WebPFrameWriter : public AnimationWriter {
public:
    explicit WebPFrameWriter(WebPOptions options) : options_(options) {}

    int frameDelay(int delay) const override;
    Status checkPlan(const AnimationPlan& plan, int frameCount, int delay) const override;
    Result<WrittenAnimation> write(FrameFeed& feed) override;

private:
    WebPOptions options_;
};

}  // namespace plaxon
