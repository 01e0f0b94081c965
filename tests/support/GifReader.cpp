/*
 * Decodes a GIF with giflib into plain structs, then plays its frames back on one screen.
 * readStoredGif copies out what the file holds, forEachComposedFrame applies offsets, transparency
 * and disposal, and composeFrames collects the screens; readGif runs both halves. A file that
 * cannot be read leaves `ok` false with giflib's message in `error`, which decodeGif turns into an
 * empty optional. Nothing in the result points into giflib's memory.
 */
#include "tests/support/GifReader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace plaxon::test {

namespace {

// Lets the unique_ptr close the file on every return path, also after a failed DGifSlurp. A close
// error is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::vector<Rgb> colorsOf(const ColorMapObject& map) {
    std::vector<Rgb> colors;
    for (int i = 0; i < map.ColorCount; ++i) {
        const GifColorType& c = map.Colors[i];
        colors.push_back(makeRgb(c.Red, c.Green, c.Blue));
    }
    return colors;
}

// `frame` is null for the blocks after the last image: a graphic control there has no image to
// apply to and is skipped, while comments and a loop count still go to `out`.
void readExtensions(const ExtensionBlock* blocks, int count, DecodedGif& out, DecodedFrame* frame) {
    for (int i = 0; i < count; ++i) {
        const ExtensionBlock& b = blocks[i];
        if (b.Function == COMMENT_EXT_FUNC_CODE) {
            // The bytes have no terminating zero, so the length has to come from ByteCount.
            out.comments.emplace_back(reinterpret_cast<const char*>(b.Bytes),
                                      static_cast<std::size_t>(b.ByteCount));
        } else if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                   std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && i + 1 < count &&
                   blocks[i + 1].Function == CONTINUE_EXT_FUNC_CODE &&
                   blocks[i + 1].ByteCount == 3 && blocks[i + 1].Bytes[0] == 1) {
            // giflib keeps the sub-block after the application name as a block of its own, hence i
            // + 1. The count is stored low byte first: bytes 5 and 1 make 261.
            out.loops = blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8);
        } else if (b.Function == GRAPHICS_EXT_FUNC_CODE && frame != nullptr) {
            GraphicsControlBlock gcb{};
            DGifExtensionToGCB(static_cast<std::size_t>(b.ByteCount), b.Bytes, &gcb);
            frame->disposal = gcb.DisposalMode;
            frame->delay = gcb.DelayTime;
            // Without a transparent colour the optional stays empty, which is not the same as
            // index 0.
            if (gcb.TransparentColor != NO_TRANSPARENT_COLOR) {
                frame->transparent = gcb.TransparentColor;
            }
        }
    }
}

}  // namespace

DecodedGif readStoredGif(const std::string& path) {
    DecodedGif out;
    {
        std::ifstream in(path, std::ios::binary);
        char header[6] = {};
        in.read(header, 6);
        // Taken from the raw bytes before giflib opens the file, so even a rejected file reports
        // its signature. gcount keeps a three-byte file's header at three characters.
        out.header.assign(header, static_cast<std::size_t>(in.gcount()));
    }
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif) {
        out.error = GifErrorString(error);
        return out;
    }
    // Reads the whole file and puts interlaced rows back in order, so RasterBits runs from top to
    // bottom.
    if (DGifSlurp(gif.get()) != GIF_OK) {
        out.error = GifErrorString(gif->Error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        out.palette = colorsOf(*gif->SColorMap);
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        frame.localColors = image.ImageDesc.ColorMap != nullptr;
        if (frame.localColors) {
            frame.localPalette = colorsOf(*image.ImageDesc.ColorMap);
        }
        // Extensions that precede an image are stored with it; those after the last one hang on
        // the file and are read below.
        readExtensions(image.ExtensionBlocks, image.ExtensionBlockCount, out, &frame);
        const auto count = static_cast<std::size_t>(frame.width * frame.height);
        frame.indices.assign(image.RasterBits, image.RasterBits + count);
        out.frames.push_back(std::move(frame));
    }
    readExtensions(gif->ExtensionBlocks, gif->ExtensionBlockCount, out, nullptr);
    out.ok = true;
    return out;
}

DecodedGif readGif(const std::string& path) {
    DecodedGif out = readStoredGif(path);
    if (out.ok) {
        out.shown = composeFrames(out);
    }
    return out;
}

std::optional<DecodedGif> decodeGif(const std::string& path) {
    DecodedGif gif = readGif(path);
    if (!gif.ok)
        return std::nullopt;
    return gif;
}

std::vector<ComposedFrame> composeFrames(const DecodedGif& gif) {
    std::vector<ComposedFrame> shown;
    // Copies the screen, since the next frame is drawn over the same object.
    forEachComposedFrame(gif, [&shown](const DecodedFrame&, const ComposedFrame& screen) {
        shown.push_back(screen);
    });
    return shown;
}

void forEachComposedFrame(
    const DecodedGif& gif,
    const std::function<void(const DecodedFrame& frame, const ComposedFrame& shown)>& onShown) {
    // Default-made optionals are empty, so the screen starts fully transparent.
    ComposedFrame screen{gif.width, gif.height,
                         std::vector<std::optional<Rgb>>(static_cast<std::size_t>(gif.width) *
                                                         static_cast<std::size_t>(gif.height))};
    for (const DecodedFrame& frame : gif.frames) {
        // A local table replaces the global one completely; the two are not merged.
        const std::vector<Rgb>& colors = frame.localColors ? frame.localPalette : gif.palette;
        // Only the part of the frame on the screen is drawn.
        const int left = std::max(frame.left, 0);
        const int top = std::max(frame.top, 0);
        // On a screen 10 wide, a frame at left 8 with width 5 draws columns 8 and 9 only. A frame
        // wholly outside ends up with left >= right and draws nothing.
        const int right = std::min(frame.left + frame.width, gif.width);
        const int bottom = std::min(frame.top + frame.height, gif.height);
        // Has to be copied before drawing, and only disposal 3 pays for it.
        const std::optional<ComposedFrame> before =
            frame.disposal == 3 ? std::optional<ComposedFrame>(screen) : std::nullopt;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Counted from the frame's own corner, so clipping does not shift the picture.
                const int index = frame.index(x - frame.left, y - frame.top);
                // An empty `transparent` compares unequal to every index, so then each pixel is
                // drawn.
                if (index != frame.transparent) {
                    // An index beyond the colour table throws, failing the test.
                    screen.at(x, y) = colors.at(static_cast<std::size_t>(index));
                }
            }
        }
        // Must come before the disposal, which changes the screen for the next frame and not for
        // this one.
        onShown(frame, screen);
        // Disposal 2 clears the frame's rectangle, 3 restores what it covered; others keep it.
        if (frame.disposal == 2) {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    screen.at(x, y).reset();
                }
            }
        } else if (before) {
            screen = *before;
        }
    }
}

}  // namespace plaxon::test
