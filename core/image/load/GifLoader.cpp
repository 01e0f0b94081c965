// GIF through giflib: the first image only, on a screen of black. Later images are never read,
// so a file of many frames costs no more than its first.

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "core/image/load/Loaders.h"

namespace plaxon {

namespace {

// Closes the decoder on every way out of loadGif; the null pointer means that an error while
// closing is not reported.
struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// UserData is the file given to DGifOpen. Returning fewer bytes than asked for is how giflib
// learns that the file has run out.
int onRead(GifFileType* gif, GifByteType* data, int count) {
    auto* file = static_cast<PictureFile*>(gif->UserData);
    return static_cast<int>(file->read(data, static_cast<std::size_t>(count)));
}

// The code stored in the handle is preferred, and `code` is the fallback for when it holds none or
// when opening failed and there is no handle.
Error gifError(const GifFileType* gif, int code) {
    const int error = gif != nullptr && gif->Error != 0 ? gif->Error : code;
    if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON) {
        return Error{endsEarlyReason()};
    }
    const char* text = GifErrorString(error);
    return Error{std::string("a damaged GIF picture: ") +
                 (text != nullptr ? text : "unknown error")};
}

// Skips extensions up to the first image; returns the transparent index its graphic control
// extension sets, if any.
Result<std::optional<int>> skipToImage(GifFileType* gif) {
    std::optional<int> transparent;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            return gifError(gif, D_GIF_ERR_WRONG_RECORD);
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            return transparent;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            return Error{"the GIF file holds no picture"};
        }
        if (record != EXTENSION_RECORD_TYPE) {
            return gifError(gif, D_GIF_ERR_WRONG_RECORD);
        }
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            return gifError(gif, D_GIF_ERR_WRONG_RECORD);
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
            GraphicsControlBlock control{};
            // block[0] is the length of the data and the data starts at block + 1, which is how
            // giflib wants them passed.
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                // The last control extension before the image counts: if one sets index 5 and a
                // later one sets none, the 5 is forgotten.
                transparent.reset();
                if (control.TransparentColor != NO_TRANSPARENT_COLOR) {
                    transparent = control.TransparentColor;
                }
            }
        }
        // The remaining sub-blocks must be read until giflib returns null, or the next record type
        // would be taken from the middle of this extension.
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                return gifError(gif, D_GIF_ERR_WRONG_RECORD);
            }
        }
    }
}

// The file order of an image's rows: top to bottom, or the four passes of an interlaced one.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9, so each row appears once.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

}  // namespace

Result<DecodedPicture> loadGif(PictureFile& file, const DecodeContext& context) {
    int error = 0;
    GifHandle gif(DGifOpen(&file, onRead, &error));
    if (!gif) {
        return gifError(nullptr, error);
    }
    Result<std::optional<int>> transparent = skipToImage(gif.get());
    if (!transparent) {
        return transparent.error();
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        return gifError(gif.get(), D_GIF_ERR_NO_IMAG_DSCR);
    }
    const GifImageDesc& frame = gif->Image;
    // The frame is decoded whole even where it lies beyond the screen: it too must fit.
    if (Status fits = checkDecodeLimits(context, frame.Width, frame.Height); !fits) {
        return fits.error();
    }
    // A screen side of 0 is replaced by the extent of the frame: an offset of 10 and a width of 20
    // give 30.
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    Result<DecodedPicture> picture = allocatePicture(context, width, height);
    if (!picture) {
        return picture;
    }
    // The image's own colour table goes before the one shared by the file.
    const ColorMapObject* colors = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colors == nullptr) {
        return Error{"a damaged GIF picture: it has no colour table"};
    }
    std::vector<GifPixelType> line;
    try {
        line.resize(static_cast<std::size_t>(frame.Width));
    } catch (const std::bad_alloc&) {
        return memoryError("there is not enough memory to read this GIF picture");
    }
    for (const int y : rowOrder(frame.Height, frame.Interlace)) {
        if (context.stopped()) {
            return decodeStoppedError();
        }
        // Lines come from one continuous compressed stream, so a row below the screen is still
        // decoded before it is skipped.
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
            return gifError(gif.get(), D_GIF_ERR_DATA_TOO_BIG);
        }
        const int screenY = frame.Top + y;
        if (screenY >= height) {
            continue;
        }
        Rgb* row = picture->row(screenY);
        // On a screen 100 wide, a frame of 30 at offset 90 shows 10 pixels. A frame wholly to the
        // right gives zero or less, and the loop draws nothing.
        const int visible = std::min(frame.Width, width - frame.Left);
        for (int x = 0; x < visible; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            // Without a transparent colour the optional is empty and equals no index. The second
            // test keeps an index beyond the colour table from reading outside it.
            if (index == transparent.value() || index >= colors->ColorCount) {
                continue;  // stays black
            }
            const GifColorType& c = colors->Colors[index];
            row[frame.Left + x] = makeRgb(c.Red, c.Green, c.Blue);
        }
    }
    return picture;
}

}  // namespace plaxon
