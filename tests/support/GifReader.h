#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Color.h"

namespace plaxon::test {

// What a viewer sees in a GIF file, read back with giflib's decoder.
struct DecodedFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool localColors = false;
    std::vector<Rgb> localPalette;  // the frame's own colour table, when it has one
    int disposal = -1;              // -1: no graphic control extension
    int delay = 0;
    std::optional<int> transparent;
    std::vector<std::uint8_t> indices;

    int index(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
};

// One frame as a browser shows it: the logical screen's pixels row by row, empty where the
// page shows through.
struct ComposedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::optional<Rgb>> pixels;

    std::optional<Rgb>& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const std::optional<Rgb>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

struct DecodedGif {
    bool ok = false;
    std::string error;
    std::string header;  // "GIF89a" or "GIF87a"
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;  // the global colour table
    std::optional<int> loops;  // from the NETSCAPE2.0 extension
    std::vector<std::string> comments;
    std::vector<DecodedFrame> frames;
    std::vector<ComposedFrame> shown;  // each frame as a browser shows it

    // The index stored in the frame's own rectangle.
    template <std::integral Frame>
    int index(Frame frame, int x, int y) const {
        return frames[static_cast<std::size_t>(frame)].index(x, y);
    }
    // What the frame shows at (x, y) of the screen; black where the page shows through.
    template <std::integral Frame>
    Rgb color(Frame frame, int x, int y) const {
        return shown[static_cast<std::size_t>(frame)].at(x, y).value_or(kBlack);
    }
    template <std::integral Frame>
    bool transparentAt(Frame frame, int x, int y) const {
        return !shown[static_cast<std::size_t>(frame)].at(x, y).has_value();
    }
};

DecodedGif readGif(const std::string& path);

// The file as readGif reads it but with `shown` left empty, for files too long to hold every
// composed frame at once.
DecodedGif readStoredGif(const std::string& path);

// Every frame as a browser shows it, whatever rectangles, transparency and disposals the file
// uses: each frame is drawn over what the ones before left on a screen that starts transparent.
std::vector<ComposedFrame> composeFrames(const DecodedGif& gif);

// The same frames handed one by one to `onShown`, with the stored frame they come from; the
// screen passed on is valid only during the call.
void forEachComposedFrame(
    const DecodedGif& gif,
    const std::function<void(const DecodedFrame& frame, const ComposedFrame& shown)>& onShown);

// The decoded file, or nothing when giflib cannot read it.
std::optional<DecodedGif> decodeGif(const std::string& path);

}  // namespace plaxon::test
