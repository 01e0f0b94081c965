/*
 * Writes a GIF through giflib, which produces the header, extensions and descriptors, while the
 * pixel data is compressed by the LzwEncoder and handed over as ready sub-blocks. The order is
 * fixed: open writes everything that precedes the frames, writeFrame is called once per frame, and
 * close ends the file and reports errors. A writer destroyed without close still closes its file,
 * but the result is lost.
 */
#include "anim/GifWriter.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace plaxon {

namespace {

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib returns null for a code it does not know, and a std::string must not be built from null.
Error gifError(int code) {
    const char* text = GifErrorString(code);
    return Error{std::string("Cannot write the animation: ") +
                 (text != nullptr ? text : "unknown error")};
}

}  // namespace

void GifWriter::Closer::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

GifWriter::GifWriter(GifFileType* gif, int width, int height)
    : gif_(gif), width_(width), height_(height) {}

Result<GifWriter> GifWriter::open(int fd, const GifSettings& settings) {
    int error = 0;
    GifFileType* raw = EGifOpenFileHandle(fd, &error);
    // giflib has not taken the descriptor over here, so it is closed by hand. Once the writer is
    // constructed, its destructor closes it on every early return.
    if (raw == nullptr) {
        ::close(fd);
        return gifError(error);
    }
    GifWriter writer(raw, settings.width, settings.height);
    GifFileType* gif = writer.gif_.get();
    // Without this giflib 5.2 writes a GIF87a header, which has no extensions.
    EGifSetGifVersion(gif, true);

    const int size = static_cast<int>(settings.colors.size());
    // giflib copies the map when it writes the screen descriptor, so this one can be freed when
    // the function returns.
    std::unique_ptr<ColorMapObject, ColorMapDeleter> map(GifMakeMapObject(size, nullptr));
    if (!map) {
        return Error{"Cannot write the animation: bad colour table"};
    }
    // Must equal the code size giflib writes before the image data, or decoders would misread the
    // codes. A two-colour table has 1 bit per pixel but still uses code size 2.
    writer.codeSize_ = std::max(map->BitsPerPixel, 2);  // as giflib chooses it
    for (int i = 0; i < size; ++i) {
        const Rgb c = settings.colors[static_cast<std::size_t>(i)];
        map->Colors[i] = {redOf(c), greenOf(c), blueOf(c)};
    }
    if (EGifPutScreenDesc(gif, settings.width, settings.height, map->BitsPerPixel, 0, map.get()) !=
        GIF_OK) {
        return gifError(gif->Error);
    }
    if (settings.looping) {
        static constexpr std::array<GifByteType, 11> kNetscape = {'N', 'E', 'T', 'S', 'C', 'A',
                                                                  'P', 'E', '2', '.', '0'};
        static constexpr std::array<GifByteType, 3> kLoopForever = {1, 0, 0};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, kNetscape.size(), kNetscape.data()) != GIF_OK ||
            EGifPutExtensionBlock(gif, kLoopForever.size(), kLoopForever.data()) != GIF_OK ||
            EGifPutExtensionTrailer(gif) != GIF_OK) {
            return gifError(gif->Error);
        }
    }
    if (!settings.comment.empty() && EGifPutComment(gif, settings.comment.c_str()) != GIF_OK) {
        return gifError(gif->Error);
    }
    return writer;
}

// Each frame gets its own graphics control extension, which applies to the image that follows it,
// so the two are written in this order. The delay is in hundredths of a second.
Status GifWriter::writeFrame(std::uint8_t* indices, int delay, int disposal,
                             std::optional<int> transparent) {
    GifFileType* gif = gif_.get();
    GraphicsControlBlock control{};
    control.DisposalMode = disposal;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent.value_or(NO_TRANSPARENT_COLOR);
    std::array<GifByteType, 4> block{};
    EGifGCBToExtension(&control, block.data());
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, block.size(), block.data()) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, width_, height_, false, nullptr) != GIF_OK) {
        return gifError(gif->Error);
    }
    // The image descriptor wrote the code size; our compressed sub-blocks follow, then the
    // empty block that ends them.
    const std::vector<std::uint8_t>& blocks = lzw_.encode(
        indices, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), codeSize_);
    // Each sub-block is a length byte followed by that many data bytes. A length of 255 moves `at`
    // on by 256, to the next length byte.
    for (std::size_t at = 0; at < blocks.size(); at += std::size_t{blocks[at]} + 1) {
        if (EGifPutCodeNext(gif, blocks.data() + at) != GIF_OK) {
            return gifError(gif->Error);
        }
    }
    if (EGifPutCodeNext(gif, nullptr) != GIF_OK) {
        return gifError(gif->Error);
    }
    return {};
}

Status GifWriter::close() {
    int error = 0;
    // The pointer is released first so that the destructor does not close the handle again. giflib
    // frees the handle here, which is why the error comes back in a local variable. No frame may
    // be written afterwards.
    if (EGifCloseFile(gif_.release(), &error) != GIF_OK) {
        return gifError(error);
    }
    return {};
}

}  // namespace plaxon
