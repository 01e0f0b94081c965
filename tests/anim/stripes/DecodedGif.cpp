/*
 * Reads a GIF with giflib and lays each image out as a picture of the full screen size. Images may
 * be smaller than the screen: each frame starts out black and takes nothing over from the one
 * before, and a transparent index is drawn in its table colour. A file that cannot be opened or
 * decoded leaves the result without frames.
 */
#include "DecodedGif.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace plaxon {

namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The length is checked first, so the comparison never reads past a shorter block.
bool isLoopExtension(const ExtensionBlock& block) {
    return block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
           std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0;
}

}  // namespace

DecodedGif decodeGif(const std::string& path) {
    DecodedGif decoded;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK)
        return decoded;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    if (gif->SColorMap)
        decoded.colorTableSize = gif->SColorMap->ColorCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            if (isLoopExtension(image.ExtensionBlocks[e]))
                decoded.loops = true;
        }
        GraphicsControlBlock control{};
        // The return value can be ignored because control starts zeroed: an image without a
        // control block gets delay 0, and delays keeps one entry per frame.
        DGifSavedExtensionToGCB(gif.get(), i, &control);
        decoded.delays.push_back(control.DelayTime);

        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        std::vector<Rgb> pixels(
            static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height),
            kBlack);
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                const int px = desc.Left + x;
                const int py = desc.Top + y;
                // Skips indices without a colour and pixels beyond the screen, which would
                // otherwise land in the next row or past the end. An image 10 wide at Left 95 on a
                // screen 100 wide keeps its first 5 columns.
                if (!map || index >= map->ColorCount || px >= decoded.width ||
                    py >= decoded.height) {
                    continue;
                }
                const GifColorType c = map->Colors[index];
                pixels[static_cast<std::size_t>(py * decoded.width + px)] =
                    makeRgb(c.Red, c.Green, c.Blue);
            }
        }
        decoded.frames.push_back(std::move(pixels));
    }
    return decoded;
}

}  // namespace plaxon
