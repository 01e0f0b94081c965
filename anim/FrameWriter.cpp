/*
 * Turns a plan and a source of frames into a finished GIF file. Size limits are checked before any
 * canvas is allocated, then a palette is gathered, either from one picture in the plan or by
 * drawing all frames once. A second stage draws each frame, maps it to palette indices, applies
 * the cut and passes it to the GifWriter. The file is committed only after the writer has closed
 * without error; failures and cancellation return earlier.
 */
#include "anim/FrameWriter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "anim/GifWriter.h"
#include "anim/Image.h"
#include "anim/Palette.h"
#include "app/AtomicFile.h"

namespace plaxon {

namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxFramePixels = 64'000'000;
// Needs 64 bits, being more than a 32-bit integer holds.
constexpr std::int64_t kMaxTotalPixels = 4'000'000'000;
constexpr int kMaxDelay = 65535;  // the GIF's 16-bit field

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The picture size must be checked first: it limits width * height to 64 million, so multiplying
// by the frame count cannot overflow. At 1000 x 1000 pixels, 4000 frames reach the limit exactly
// and pass, while 4001 are refused.
Status checkWork(std::int64_t width, std::int64_t height, std::int64_t frames) {
    if (Status s = checkPictureSize(width, height, "The animation"); !s) {
        return s;
    }
    if (width * height * frames > kMaxTotalPixels) {
        return Error{"The animation is too long: " + std::to_string(frames) + " frames of " +
                     sizeText(width, height) + " (at most 4 billion frame pixels in all)"};
    }
    return checkFrameCount(frames);
}

// 1 where the frame is cut away: under black mask pixels, the two aligned at their
// bottom-left corners. Empty when nothing is cut.
std::vector<std::uint8_t> cutMap(const Image& mask, int width, int height) {
    // Starts with every pixel kept, so parts of the frame that the mask does not reach are not
    // cut.
    std::vector<std::uint8_t> cut(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height));
    bool any = false;
    const int columns = std::min(width, mask.width());
    for (int y = 0; y < height; ++y) {
        // Bottom alignment: with a frame 100 high and a mask 80 high, frame row 20 uses mask row 0
        // and rows 0 to 19 stay whole. A mask 120 high starts at its row 20.
        const int my = y + mask.height() - height;
        if (my < 0 || my >= mask.height()) {
            continue;
        }
        std::uint8_t* out =
            cut.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < columns; ++x) {
            if (mask.color(x, my) == kBlack) {
                out[x] = 1;
                any = true;
            }
        }
    }
    if (!any) {
        // An empty map makes the per-frame cutting loop in writeFrames run zero times.
        cut.clear();
    }
    return cut;
}

Error cancelled() {
    return Error{"The save was cancelled"};
}

}  // namespace

Status checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what) {
    if (width < 1 || height < 1) {
        return Error{what + " has no pixels (" + sizeText(width, height) + ")"};
    }
    if (width > kMaxSide || height > kMaxSide) {
        return Error{what + " is too large: " + sizeText(width, height) +
                     " (at most 16384 pixels a side)"};
    }
    // The sides have passed their limit by now, so the product is small. 8000 x 8000 is exactly 64
    // million and is accepted.
    if (width * height > kMaxFramePixels) {
        return Error{what + " is too large: " + sizeText(width, height) +
                     " (at most 64 million pixels a frame)"};
    }
    return {};
}

Status checkFrameCount(std::int64_t frames) {
    if (frames > kMaxAnimationFrames) {
        return Error{"The animation is too long: " + std::to_string(frames) + " frames (at most " +
                     std::to_string(kMaxAnimationFrames) + ")"};
    }
    return {};
}

// `mask` may be null. Progress is reported as steps done out of a total, and a false answer from
// the callback ends the save with the cancelled error.
Result<SaveSummary> writeFrames(const std::string& path, bool dither, const AnimationPlan& plan,
                                FrameSource& frames, const Image* mask,
                                const SaveOptions& options) {
    // No frames would make an empty file; the first frame alone keeps the picture valid.
    const int frameCount = std::max(plan.frameCount, 1);
    if (Status s = checkWork(plan.width, plan.height, frameCount); !s) {
        return Error{s.message()};
    }
    const int width = plan.width;
    const int height = plan.height;
    const int delay = std::clamp(plan.delay, 0, kMaxDelay);
    const bool gatherFromFrames = plan.paletteSource == nullptr;
    // Gathering colours from the frames draws each of them twice, so ten frames count as 20 steps;
    // with a palette source they count as 10.
    const int total = gatherFromFrames ? 2 * frameCount : frameCount;
    int done = 0;
    auto advance = [&]() { return !options.progress || options.progress(++done, total); };
    // Reports step 0 first, so the caller can cancel before anything is drawn.
    if (options.progress && !options.progress(0, total)) {
        return cancelled();
    }

    // Each pass starts from the same canvas, so the frames come out the same both times.
    auto drawFrame = [&](Canvas& canvas, int index) {
        // Without a fill the canvas keeps the previous frame's pixels, so a source may draw only
        // what changes. Both passes must therefore go through the frames in order from 0.
        if (plan.fill) {
            canvas.fill(*plan.fill);
        }
        frames.drawFrame(canvas, index);
    };

    PaletteBuilder colors;
    if (gatherFromFrames) {
        Canvas canvas(width, height, kBlack);
        for (int i = 0; i < frameCount; ++i) {
            drawFrame(canvas, i);
            if (Status s = colors.add(canvas); !s) {
                return Error{s.message()};
            }
            if (!advance()) {
                return cancelled();
            }
        }
    } else if (Status s = colors.add(*plan.paletteSource); !s) {
        return Error{s.message()};
    }
    Result<Palette> palette = colors.build();
    if (!palette) {
        return Error{palette.message()};
    }
    // With every colour in the palette no pixel has an error to spread.
    const bool diffuse = dither && !colors.exact();

    // The file is created only now, so a failure or cancellation while colours are gathered
    // happens before it exists.
    Result<AtomicFile> file = AtomicFile::create(path);
    if (!file) {
        return Error{file.message()};
    }
    // The GifWriter closes the descriptor it is given, so it gets a duplicate and `file` keeps its
    // own for the commit.
    Result<int> fd = file->duplicateDescriptor();
    if (!fd) {
        return Error{fd.message()};
    }
    GifSettings settings;
    settings.width = width;
    settings.height = height;
    settings.path = path;
    settings.colors = palette->entries();
    // giflib accepts only colour tables whose size is a power of two, so unused entries are filled
    // with black.
    settings.colors.resize(static_cast<std::size_t>(palette->tableSize()), kBlack);
    settings.comment = plan.style == GifStyle::Plaxon ? "Plaxon" : "";
    Result<GifWriter> writer = GifWriter::open(fd.value(), settings);
    if (!writer) {
        return Error{writer.message()};
    }
    // In the GIF format, disposal 2 clears the frame's area before the next one is shown, so
    // earlier frames do not show through transparent pixels. 0 leaves the disposal unspecified.
    const int disposal = plan.style == GifStyle::Plaxon ? 2 : 0;
    const std::optional<int> transparent = mask != nullptr ? std::optional<int>(0) : std::nullopt;
    const std::vector<std::uint8_t> cut =
        mask != nullptr ? cutMap(*mask, width, height) : std::vector<std::uint8_t>{};

    PaletteMapper mapper(palette.value());
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    Canvas canvas(width, height, kBlack);
    for (int i = 0; i < frameCount; ++i) {
        drawFrame(canvas, i);
        // The observer sees the frame in full colour, before mapping and cutting.
        if (options.frameObserver) {
            options.frameObserver(canvas, i);
        }
        mapper.map(canvas.row(0), width, height, diffuse, indices.data());
        // Cutting has to follow the mapping, which fills the index buffer anew for each frame.
        // Index 0 is the one declared transparent above.
        for (std::size_t p = 0; p < cut.size(); ++p) {
            if (cut[p] != 0) {
                indices[p] = 0;
            }
        }
        if (Status s = writer->writeFrame(indices.data(), delay, disposal, transparent); !s) {
            return Error{s.message()};
        }
        if (!advance()) {
            return cancelled();
        }
    }
    // Closing writes the end of the GIF and can itself fail, so it must succeed before the commit.
    if (Status s = writer->close(); !s) {
        return Error{s.message()};
    }
    if (Status s = file->commit(); !s) {
        return Error{s.message()};
    }
    return SaveSummary{frameCount, delay, width, height, palette->colorCount()};
}

}  // namespace plaxon
