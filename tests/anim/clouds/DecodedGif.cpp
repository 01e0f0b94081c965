/*
 * Decodes a whole GIF with giflib into plain vectors that outlive the library's handle, so that
 * tests can look at single pixels. The extensions give the comment and the looping flag, then each
 * image gives a frame of indices, colours and control values. Every frame must be as large as the
 * screen, which lets the accessors find a pixel from the screen width alone. Callers of the
 * accessors must pass a frame and coordinates that exist.
 */
#include "DecodedGif.h"

#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace plaxon::testing_support {

namespace {
// Closes the handle on every return path. Closing also frees the saved images, so decodeGif()
// copies what it keeps.
struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Rows follow one another from the top: in a picture 10 wide, x 3 and y 2 give 23.
std::size_t at(const DecodedGif& gif, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(gif.width) +
           static_cast<std::size_t>(x);
}
}  // namespace

Rgb DecodedGif::color(int frame, int x, int y) const {
    return frames[static_cast<std::size_t>(frame)].colors[at(*this, x, y)];
}

bool DecodedGif::isTransparent(int frame, int x, int y) const {
    const DecodedFrame& f = frames[static_cast<std::size_t>(frame)];
    // The optional is tested before it is read; a frame without a transparent index has no
    // transparent pixels.
    return f.transparent && f.indices[at(*this, x, y)] == *f.transparent;
}

std::optional<DecodedGif> decodeGif(const std::string& path) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    // Slurping loads all images and their extensions into memory, which the loops below depend on.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        return std::nullopt;
    }
    DecodedGif result;
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    // Extensions before the first image belong to it; those after the last to the file.
    auto readExtensions = [&result](const ExtensionBlock* blocks, int count) {
        for (int e = 0; e < count; ++e) {
            const ExtensionBlock& block = blocks[e];
            if (block.Function == COMMENT_EXT_FUNC_CODE) {
                // The bytes are counted, not null-terminated. A later comment block replaces an
                // earlier one.
                result.comment.assign(reinterpret_cast<const char*>(block.Bytes),
                                      static_cast<std::size_t>(block.ByteCount));
            }
            // The loop extension is recognised by its 11-byte identifier alone; the repeat count
            // that follows it is not read.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
                result.looping = true;
            }
        }
    };
    readExtensions(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    if (gif->ImageCount > 0) {
        readExtensions(gif->SavedImages[0].ExtensionBlocks,
                       gif->SavedImages[0].ExtensionBlockCount);
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // An image's own colour table takes precedence over the global one.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // Smaller images are not composed onto the screen: one of them makes the whole file count
        // as unreadable.
        if (!map || image.ImageDesc.Width != result.width ||
            image.ImageDesc.Height != result.height) {
            return std::nullopt;
        }
        DecodedFrame frame;
        const auto count =
            static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
        frame.indices.assign(image.RasterBits, image.RasterBits + count);
        for (const std::uint8_t index : frame.indices) {
            const GifColorType& c = map->Colors[index];
            frame.colors.push_back(makeRgb(c.Red, c.Green, c.Blue));
        }
        GraphicsControlBlock control;
        // Without a control block, delay and disposal stay 0 and no index is transparent.
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            if (control.TransparentColor != NO_TRANSPARENT_COLOR) {
                frame.transparent = control.TransparentColor;
            }
        }
        result.frames.push_back(std::move(frame));
    }
    return result;
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace plaxon::testing_support
