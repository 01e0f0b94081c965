#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/base/AnimationFormat.h"
#include "core/base/Color.h"
#include "core/base/Geometry.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"

namespace plaxon {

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
    // For frames that are frame 0 moved cyclically: how far frame `index` moves it right and
    // down, unreduced where the source can tell (the page then moves the one picture). Empty
    // for frames that are not one picture moved. The cyclic shift unless a source says more.
    virtual std::optional<Point> pictureShift(int index) const;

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
    // The file's format: the save sets it from its output before the plan is checked.
    AnimationFormat format = AnimationFormat::Gif;
    // A picture holding every colour the frames show (a scrolling source); the save then
    // takes the palette from it and draws the frames only once.
    const Canvas* paletteSource = nullptr;
};

// One animation as a generator prepares it for a save: what is written, the frames that draw
// it (which own whatever the plan points to) and the mask that cuts every frame, black where
// cut away and aligned at the bottom-left corners; no mask keeps the frames whole.
struct AnimationJob {
    AnimationPlan plan;
    std::unique_ptr<FrameSource> frames;
    std::optional<Image> mask;
};

}  // namespace plaxon
