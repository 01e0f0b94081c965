#pragma once

#include "core/base/OutputSettings.h"
#include "core/save/AnimationWriter.h"

namespace plaxon {

// Animations whose frames are one picture moved, written as that picture alone for the page
// to move with CSS: frame 0, exact, as a still GIF when it has at most 255 colours and
// otherwise a PNG, or as a lossless WebP when the format is WebP; the file takes its format's
// extension. The frames' offsets come back with the file for the page. A cut of the frames
// does not apply: the caller lays the cell pattern file over the table instead.
class CssMotionWriter : public AnimationWriter {
public:
    explicit CssMotionWriter(const OutputSettings& output) : output_(output) {}

    int frameDelay(int delay) const override;
    Status checkPlan(const AnimationPlan& plan, int frameCount, int delay) const override;
    Result<WrittenAnimation> write(FrameFeed& feed) override;

private:
    OutputSettings output_;
};

}  // namespace plaxon
