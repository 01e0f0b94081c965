#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Color.h"
#include "core/base/Status.h"
#include "core/gif/FrameChanges.h"
#include "core/gif/LzwEncoder.h"
#include "core/gif/UnchangedPixelChoice.h"
#include "core/image/FormTrial.h"

struct GifFileType;

namespace plaxon {

struct GifSettings {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colors;  // the global colour table, padded to a power of two
    std::string comment;      // none written when empty
    bool looping = true;      // the looping extension with loop count 0 (forever)
    std::string path;         // the file written, named in error messages
};

// A GIF89a written frame by frame with giflib: one global colour table, frames without local
// colour tables, each drawn over the one before (disposal method 1).
class GifWriter {
public:
    // Takes over `fd`, which is closed with the writer.
    static Result<GifWriter> open(int fd, const GifSettings& settings);

    // Writes the update in whichever of its two forms compresses better. `cutAway`: the
    // animation has pixels cut away, kTransparentIndex in every frame.
    Status writeFrame(const FrameUpdate& frame, int delay, bool cutAway);
    // A still picture: `indices`, width × height, row by row, at (0, 0).
    Status writeStill(const std::uint8_t* indices, int width, int height,
                      std::optional<int> transparent);
    // Writes the trailer and closes the file.
    Status close();

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    GifWriter(GifFileType* gif, std::string path);
    Error error(int code) const;

    std::unique_ptr<GifFileType, Closer> gif_;
    std::string path_;
    int codeSize_ = 2;  // the width of the first LZW codes, less one

    // LZW for one form of the frames, trying the deferred clear where it may pay.
    class Compressor {
    public:
        const std::vector<std::uint8_t>& compress(const std::uint8_t* indices, std::size_t count,
                                                  int codeSize);

    private:
        LzwEncoder lzw_;
        LzwEncoder deferredLzw_;
        int deferredSkips_ = 0;  // frames that will not try the deferred clear
    };
    // One image: its graphic control extension, descriptor and LZW data sub-blocks.
    Status writeImage(const Rect& area, int delay, int disposal, std::optional<int> transparent,
                      const std::vector<std::uint8_t>& blocks);

    // The changes form of `frame`: in a cut frame its unchanged pixels chosen one by one or all
    // clear, whichever the last trial of both found smaller.
    const std::vector<std::uint8_t>& compressChanges(const FrameUpdate& frame, std::size_t count,
                                                     bool cutAway);

    Compressor shownForm_;
    Compressor changesForm_;
    Compressor clearForm_;
    UnchangedPixelChoice choice_;  // which unchanged pixels the changes form writes clear
    FormTrial forms_;
    // The same trial between the chosen unchanged pixels ("changes") and all of them clear.
    FormTrial choices_;
};

}  // namespace plaxon
