#pragma once

#include <cstdint>
#include <vector>

#include "core/image/Canvas.h"
#include "core/image/Palette.h"

namespace plaxon {

// Turns the frames of one pass into palette indices as they show, cut-away pixels at
// kTransparentIndex. Only what changed since the frame before is mapped again.
class FrameMapper {
public:
    // `keep`: per pixel 0xFF where the frame shows, 0 where it is cut away; empty when
    // nothing is cut. `exact`: the palette holds every colour the frames show.
    FrameMapper(const Palette& palette, int width, int height, std::vector<std::uint8_t> keep,
                bool exact, bool diffuse);

    // Maps a drawn frame, starting over when `first`; the box that may differ from the frame
    // before goes to `changed`. With `claimed` every pixel must have an entry of its own, and
    // the entries used are marked in `marks` unless it is null: false at the first that has
    // none.
    bool mapDrawn(const Canvas& frame, bool first, bool claimed, std::uint8_t* marks,
                  Rect& changed);

    // Maps a picture once, for frames that show it moved cyclically.
    void mapSource(const Canvas& source);
    // A frame of the mapped source moved `shift` right and down, wrapping around.
    void moveSource(Point shift);

    // The frame's indices as it shows, width × height.
    const std::uint8_t* indices() const { return keep_.empty() ? mapped_.data() : shown_.data(); }

private:
    void cut(const Rect& box);

    PaletteMapper mapper_;
    int width_;
    int height_;
    std::vector<std::uint8_t> keep_;
    bool exact_;
    bool diffuse_;
    Canvas previous_;                   // the frame before, as drawn
    std::vector<std::uint8_t> mapped_;  // the frame's indices before cutting
    std::vector<std::uint8_t> shown_;   // and after, when something is cut
    std::vector<std::uint8_t> source_;  // the mapped source of moving frames
};

}  // namespace plaxon
