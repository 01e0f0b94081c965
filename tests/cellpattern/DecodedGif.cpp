/*
 * Reads a GIF through giflib into plain vectors that outlive the library's handle. The file is
 * opened and slurped whole, then the global colour table and the frames are copied out. A failure
 * at a step gives nullopt, and the unique_ptr closes the handle on the early returns too.
 */
#include "DecodedGif.h"

#include <gif_lib.h>

#include <memory>

namespace plaxon::test {
namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

}  // namespace

std::optional<DecodedGif> decodeGif(const std::string& path) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->SColorMap == nullptr) {
        return std::nullopt;
    }
    DecodedGif decoded;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    const ColorMapObject* map = gif->SColorMap;
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        decoded.palette.push_back(makeRgb(c.Red, c.Green, c.Blue));
    }
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& image = gif->SavedImages[n];
        // A frame smaller than the screen would break the copy of width × height bytes below and
        // the y * width + x lookup.
        if (image.ImageDesc.Left != 0 || image.ImageDesc.Top != 0 ||
            image.ImageDesc.Width != decoded.width || image.ImageDesc.Height != decoded.height ||
            image.ImageDesc.Interlace) {
            return std::nullopt;  // the program writes whole, progressive frames only
        }
        DecodedFrame frame;
        const auto size =
            static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height);
        frame.indices.assign(image.RasterBits, image.RasterBits + size);
        GraphicsControlBlock control;
        // Without a control block for frame n the call fails and control stays unset, so the
        // status is tested first.
        if (DGifSavedExtensionToGCB(gif.get(), n, &control) == GIF_OK &&
            control.TransparentColor != NO_TRANSPARENT_COLOR) {
            frame.transparentIndex = control.TransparentColor;
        }
        decoded.frames.push_back(std::move(frame));
    }
    return decoded;
}

}  // namespace plaxon::test
