#pragma once

#include "core/save/AnimationWriter.h"

namespace plaxon {

// Animations as one looping GIF with one palette. When the frames can tell their colours the
// palette is made of them and one pass draws and encodes the frames; otherwise a first pass
// gathers the colours and the second encodes, reduced to at most 255 colours (dithered when
// asked). Cut-away pixels are transparent.
class GifFrameWriter : public AnimationWriter {
public:
    explicit GifFrameWriter(bool dither) : dither_(dither) {}

    int frameDelay(int delay) const override;
    Status checkPlan(const AnimationPlan& plan, int frameCount, int delay) const override;
    Result<WrittenAnimation> write(FrameFeed& feed) override;

private:
    bool dither_;
};

}  // namespace plaxon
