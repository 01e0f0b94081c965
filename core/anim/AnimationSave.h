#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/image/Canvas.h"

namespace plaxon {

class GeneratorBase;
class Image;
class PendingFiles;

// Draws the frames of one animation. A save asks for frames 0 to count - 1 in order, in one
// pass or more (colours, then encoding), on the same canvas; frame 0 starts a pass, so a source
// with state (random numbers) starts it again there. Unless the plan says otherwise the
// canvas is filled with the plan's colour before each frame; without a fill it still holds
// the previous frame (black before frame 0).
class FrameSource {
public:
    virtual ~FrameSource();
    virtual void drawFrame(Canvas& canvas, int index) = 0;
    // Every colour the frames show (the fill too where it shows), when the source can tell
    // without drawing them; empty when it cannot. The save then draws each frame once, and
    // again only when the frames turn out to show other colours.
    virtual std::vector<Rgb> shownColors() const;
    // For frames that show the plan's palette source moved cyclically: how far frame `index`
    // moves it right and down. The save then maps the source's colours once and moves its
    // indices with it, so the dithering moves with the picture instead of changing.
    virtual std::optional<Point> cyclicShift(int index) const;

protected:
    FrameSource() = default;
    FrameSource(const FrameSource&) = default;
    FrameSource& operator=(const FrameSource&) = default;
};

enum class GifStyle {
    Plaxon,          // comment "Plaxon", loop count 0
    WriterDefaults,  // no comment, loop count 0 (the blinking clouds)
};

struct AnimationPlan {
    int width = 0;
    int height = 0;
    int frameCount = 0;  // 0 writes frame 0 alone, so the file stays a valid picture
    int delay = 10;      // hundredths of a second
    std::optional<Rgb> fill = kBlack;
    GifStyle style = GifStyle::Plaxon;
    // A picture holding every colour the frames show (a scrolling source); the save then
    // takes the palette from it and draws the frames only once.
    const Canvas* paletteSource = nullptr;
};

// Called with the frames done so far and the total; returning false cancels the save.
using SaveProgress = std::function<bool(int done, int total)>;
// Shown each finished 24-bit frame once, in order, before it is reduced (frame dumps).
using FrameObserver = std::function<void(const Canvas& frame, int index)>;

// Shown the plan once its size is known and before anything is drawn; an error refuses the
// save with that message (a size the user did not confirm, no room for a frame dump).
using PlanCheck = std::function<Status(const AnimationPlan& plan)>;

struct SaveOptions {
    SaveProgress progress;
    FrameObserver frameObserver;
    PlanCheck checkPlan;
    // Asked while work with no frame count runs (decoding the Dynamic Picture's picture);
    // returning false stops it and the save fails.
    std::function<bool()> keepGoing;
    // Where the new animation is left, not yet in place, when it belongs to a file set put in
    // place together; null puts it in place at once.
    PendingFiles* pending = nullptr;
};

// What a save wrote.
struct SaveSummary {
    int frames = 0;
    int delay = 0;
    int width = 0;
    int height = 0;
    int colors = 0;  // palette colours, not counting the reserved transparent entry
};

// Draws the plan's frames and writes them as one looping GIF, or animated WebP when that is the
// generator's format, to its animation path, cut with its working mask when its mask flag is set.
// Work too large to hold is refused before anything is drawn. The file is written beside the target
// and renamed over it (or left in the options' pending files), so a failed or cancelled save leaves
// the previous animation in place.
Result<SaveSummary> saveAnimation(const GeneratorBase& generator, const AnimationPlan& plan,
                                  FrameSource& frames, const SaveOptions& options = {});

// The one place a save chooses its writer: the plan's frames written to the generator's
// animation path as a GIF (with its dither flag) or a WebP (with its options), cut with `mask`
// (black where cut away) when it is given.
Result<SaveSummary> writeAnimationFile(const GeneratorBase& generator, const AnimationPlan& plan,
                                       FrameSource& frames, const Image* mask,
                                       const SaveOptions& options);

}  // namespace plaxon
