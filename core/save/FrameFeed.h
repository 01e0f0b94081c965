#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/anim/AnimationPlan.h"
#include "core/base/Status.h"
#include "core/files/AtomicFile.h"
#include "core/image/Canvas.h"
#include "core/save/SaveOptions.h"

namespace plaxon {

class Image;

// The frames of one save as its writer asks for them, in one pass or more: drawn on one canvas
// from a black start, each shown to the frame observer once, and counted for the progress,
// which may stop the save.
class FrameFeed {
public:
    // `mask` (black where cut away, aligned at the bottom-left corners) cuts every frame; null
    // keeps them whole. `frameCount` frames (at least 1) are fed, each written with `delay`.
    FrameFeed(const std::string& path, const AnimationPlan& plan, FrameSource& frames,
              const Image* mask, const SaveOptions& options, int frameCount, int delay);

    const std::string& path() const { return path_; }
    const AnimationPlan& plan() const { return plan_; }
    FrameSource& source() const { return frames_; }
    int frameCount() const { return frameCount_; }
    int delay() const { return delay_; }
    // Whether the frames have pixels cut away, though maybe none is.
    bool cut() const { return cut_; }
    // Per pixel 0xFF where the frame shows and 0 where it is cut away; empty when not cut.
    const std::vector<std::uint8_t>& keep() const { return keep_; }

    // A new file beside the target, not yet in place.
    Result<AtomicFile> createFile() const { return AtomicFile::create(path_); }

    // Starts counting the work: `total` frames, done and still to come.
    Status start(int total);
    // More work found on the way (a second pass).
    void addWork(int frames) { total_ += frames; }
    // One frame of work done.
    Status advance();

    // Frame `index` drawn on the canvas: black before frame 0 of a pass, then the plan's fill.
    const Canvas& draw(int index);
    // Shows the canvas to the frame observer as frame `index`, unless a pass showed it before.
    void observe(int index);
    // Whether the frame observer waits for frame `index`, for passes that draw no frames.
    bool observerWaitsFor(int index) const;

private:
    Status goOn() const;

    const std::string& path_;
    const AnimationPlan& plan_;
    FrameSource& frames_;
    const SaveOptions& options_;
    int frameCount_;
    int delay_;
    bool cut_;
    std::vector<std::uint8_t> keep_;
    Canvas canvas_;
    int done_ = 0;
    int total_ = 0;
    int observed_ = 0;
};

}  // namespace plaxon
