#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/LzwEncoder.h"
#include "app/Status.h"
#include "ui/Color.h"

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

// A GIF89a written frame by frame with giflib: one global colour table, LZW-compressed
// full-size frames at (0, 0) without local colour tables.
class GifWriter {
public:
    // Takes over `fd`, which is closed with the writer.
    static Result<GifWriter> open(int fd, const GifSettings& settings);

    // `indices`: width × height palette indices, row by row.
    Status writeFrame(std::uint8_t* indices, int delay, int disposal,
                      std::optional<int> transparent);
    // Writes the trailer and closes the file.
    Status close();

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    GifWriter(GifFileType* gif, int width, int height, std::string path);
    Error error(int code) const;

    std::unique_ptr<GifFileType, Closer> gif_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int codeSize_ = 2;  // the width of the first LZW codes, less one
    LzwEncoder lzw_;
    LzwEncoder deferredLzw_;
    int deferredSkips_ = 0;  // frames that will not try the deferred clear
};

}  // namespace plaxon
