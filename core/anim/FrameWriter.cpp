#include "core/anim/FrameWriter.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/anim/EncodingThread.h"
#include "core/anim/FrameMapper.h"
#include "core/anim/KeepMap.h"
#include "core/files/AtomicFile.h"
#include "core/files/PendingFiles.h"
#include "core/gif/FrameChanges.h"
#include "core/gif/GifWriter.h"
#include "core/image/Image.h"
#include "core/image/Palette.h"

namespace plaxon {

namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxFramePixels = 64'000'000;
constexpr std::int64_t kMaxTotalPixels = 4'000'000'000;
constexpr int kMaxDelay = 65535;  // the GIF's 16-bit field

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

Status checkWork(std::int64_t width, std::int64_t height, std::int64_t frames) {
    if (Status s = checkPictureSize(width, height, "The animation"); !s) {
        return s;
    }
    if (width * height * frames > kMaxTotalPixels) {
        return requestError("The animation is too long: " + std::to_string(frames) + " frames of " +
                            sizeText(width, height) + " (at most 4 billion frame pixels in all)");
    }
    return checkFrameCount(frames);
}

}  // namespace

Status checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what) {
    if (width < 1 || height < 1) {
        return requestError(what + " has no pixels (" + sizeText(width, height) + ")");
    }
    if (width > kMaxSide || height > kMaxSide) {
        return requestError(what + " is too large: " + sizeText(width, height) +
                            " (at most 16384 pixels a side)");
    }
    if (width * height > kMaxFramePixels) {
        return requestError(what + " is too large: " + sizeText(width, height) +
                            " (at most 64 million pixels a frame)");
    }
    return {};
}

Status checkFrameCount(std::int64_t frames) {
    if (frames > kMaxAnimationFrames) {
        return requestError("The animation is too long: " + std::to_string(frames) +
                            " frames (at most " + std::to_string(kMaxAnimationFrames) + ")");
    }
    return {};
}

namespace {

// One save's fixed parts and its progress, shared by its passes over the frames.
class FramePasses {
public:
    FramePasses(const std::string& path, const AnimationPlan& plan, FrameSource& frames,
                const Image* mask, const SaveOptions& options)
        : path_(path),
          plan_(plan),
          frames_(frames),
          options_(options),
          frameCount_(std::max(plan.frameCount, 1)),
          delay_(std::clamp(plan.delay, 0, kMaxDelay)),
          masked_(mask != nullptr),
          keep_(mask != nullptr ? keepMap(*mask, plan.width, plan.height)
                                : std::vector<std::uint8_t>{}),
          canvas_(plan.width, plan.height, kBlack) {}

    int frameCount() const { return frameCount_; }
    int delay() const { return delay_; }

    // Whether the save may go on; `total` is the work counted so far and still to come.
    bool start(int total) {
        total_ = total;
        return !options_.progress || options_.progress(done_, total_);
    }
    void addWork(int frames) { total_ += frames; }

    // Draws every frame and adds its colours to `colors`.
    Status gather(PaletteBuilder& colors) {
        for (int i = 0; i < frameCount_; ++i) {
            draw(i);
            if (Status s = colors.add(canvas_); !s) {
                return s;
            }
            if (!advance()) {
                return stoppedError();
            }
        }
        return {};
    }

    // Draws, maps and encodes every frame into a new file beside the target, left for the
    // caller to commit. `exact`: the palette was made of the frames' own colours. With `shown`
    // the frames must show only palette colours, and the entries they use are marked there; a
    // frame that shows another stops the pass with no file (nullopt).
    Result<std::optional<AtomicFile>> encode(const Palette& palette, bool exact, bool diffuse,
                                             std::vector<std::uint8_t>* shown) {
        Result<AtomicFile> file = AtomicFile::create(path_);
        if (!file) {
            return file.error();
        }
        Result<int> fd = file->duplicateDescriptor();
        if (!fd) {
            return fd.error();
        }
        GifSettings settings;
        settings.width = plan_.width;
        settings.height = plan_.height;
        settings.path = path_;
        settings.colors = palette.entries();
        settings.colors.resize(static_cast<std::size_t>(palette.tableSize()), kBlack);
        settings.comment = plan_.style == GifStyle::Plaxon ? "Plaxon" : "";
        Result<GifWriter> writer = GifWriter::open(fd.value(), settings);
        if (!writer) {
            return writer.error();
        }
        FrameMapper mapper(palette, plan_.width, plan_.height, keep_, exact, diffuse);
        FrameDiffer differ(plan_.width, plan_.height);
        const bool moving = plan_.paletteSource != nullptr && frames_.cyclicShift(0).has_value();
        if (moving) {
            mapper.mapSource(*plan_.paletteSource);
        }
        long unseen = shown != nullptr ? static_cast<long>(shown->size()) - 1 : 0;
        {
            EncodingThread encoder(writer.value(), delay_, masked_);
            for (int i = 0; i < frameCount_; ++i) {
                Rect changed{0, 0, plan_.width, plan_.height};
                if (moving) {
                    // The source's indices move with it; frames are drawn only to be shown.
                    mapper.moveSource(frames_.cyclicShift(i).value_or(Point{}));
                    if (options_.frameObserver && i == observed_) {
                        draw(i);
                        observe(i);
                    }
                } else {
                    draw(i);
                    observe(i);
                    // Entries are marked only until every one has shown.
                    std::uint8_t* marks = unseen > 0 ? shown->data() : nullptr;
                    if (!mapper.mapDrawn(canvas_, i == 0, shown != nullptr, marks, changed)) {
                        return std::optional<AtomicFile>();
                    }
                    if (marks != nullptr) {
                        unseen = std::count(shown->begin() + 1, shown->end(), 0);
                    }
                }
                FrameUpdate* update = encoder.nextFrame();
                if (update == nullptr) {
                    break;  // finish() says why
                }
                differ.update(mapper.indices(), changed, i == 0, *update);
                encoder.submit();
                if (!advance()) {
                    return stoppedError();
                }
            }
            if (Status s = encoder.finish(); !s) {
                return s.error();
            }
        }
        if (Status s = writer->close(); !s) {
            return s.error();
        }
        return std::optional<AtomicFile>(std::move(file.value()));
    }

private:
    // Each pass starts from a black canvas, so the frames come out the same every time.
    void draw(int index) {
        if (index == 0) {
            canvas_.fill(kBlack);
        }
        if (plan_.fill) {
            canvas_.fill(*plan_.fill);
        }
        frames_.drawFrame(canvas_, index);
    }
    // Frames already shown in an earlier pass are not shown again.
    void observe(int index) {
        if (options_.frameObserver && index == observed_) {
            options_.frameObserver(canvas_, index);
            ++observed_;
        }
    }
    bool advance() { return !options_.progress || options_.progress(++done_, total_); }

    const std::string& path_;
    const AnimationPlan& plan_;
    FrameSource& frames_;
    const SaveOptions& options_;
    int frameCount_;
    int delay_;
    bool masked_;  // the frames have cut-away pixels, transparent, though maybe none is cut
    std::vector<std::uint8_t> keep_;
    Canvas canvas_;
    int done_ = 0;
    int total_ = 0;
    int observed_ = 0;
};

// The colours a source says its frames show, sorted and without repeats, when they fit a
// palette of their own; empty otherwise.
std::vector<Rgb> expectedColors(const AnimationPlan& plan, const FrameSource& frames) {
    if (plan.paletteSource != nullptr) {
        return {};
    }
    std::vector<Rgb> colors = frames.shownColors();
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    if (colors.size() > static_cast<std::size_t>(Palette::kMaxColors)) {
        colors.clear();
    }
    return colors;
}

}  // namespace

Result<SaveSummary> writeFrames(const std::string& path, bool dither, const AnimationPlan& plan,
                                FrameSource& frames, const Image* mask,
                                const SaveOptions& options) {
    // No frames would make an empty file; the first frame alone keeps the picture valid.
    if (Status s = checkWork(plan.width, plan.height, std::max(plan.frameCount, 1)); !s) {
        return s.error();
    }
    if (options.checkPlan) {
        if (Status s = options.checkPlan(plan); !s) {
            return s.error();
        }
    }
    FramePasses passes(path, plan, frames, mask, options);
    const int frameCount = passes.frameCount();
    auto summary = [&](const Palette& palette) {
        return SaveSummary{frameCount, passes.delay(), plan.width, plan.height,
                           palette.colorCount()};
    };
    auto commit = [&](AtomicFile& file, const Palette& palette) -> Result<SaveSummary> {
        if (options.pending != nullptr) {
            options.pending->add(std::move(file));
        } else if (Status s = file.commit(); !s) {
            return s.error();
        }
        return summary(palette);
    };

    // When the source can tell its colours, the palette is the one gathering them would give
    // (sorted), and one pass draws and encodes the frames. Should a colour never show, the
    // frames are encoded again with the colours that did; should another show, they are
    // gathered as usual.
    const std::vector<Rgb> expected = expectedColors(plan, frames);
    if (!expected.empty()) {
        if (!passes.start(frameCount)) {
            return stoppedError();
        }
        const Palette guessed(expected);
        std::vector<std::uint8_t> shown(guessed.entries().size(), 0);
        Result<std::optional<AtomicFile>> first = passes.encode(guessed, true, false, &shown);
        if (!first) {
            return first.error();
        }
        if (first->has_value()) {
            std::vector<Rgb> seen;
            for (std::size_t i = 1; i < shown.size(); ++i) {
                if (shown[i] != 0) {
                    seen.push_back(guessed.entries()[i]);
                }
            }
            if (seen.size() == expected.size()) {
                return commit(*first.value(), guessed);
            }
            first->reset();
            passes.addWork(frameCount);
            const Palette palette(seen);
            Result<std::optional<AtomicFile>> again = passes.encode(palette, true, false, nullptr);
            if (!again) {
                return again.error();
            }
            return commit(*again.value(), palette);
        }
        passes.addWork(2 * frameCount);
    } else if (!passes.start(plan.paletteSource == nullptr ? 2 * frameCount : frameCount)) {
        return stoppedError();
    }

    PaletteBuilder colors;
    if (plan.paletteSource == nullptr) {
        if (Status s = passes.gather(colors); !s) {
            return s.error();
        }
    } else if (Status s = colors.add(*plan.paletteSource); !s) {
        return s.error();
    }
    Result<Palette> palette = colors.build();
    if (!palette) {
        return palette.error();
    }
    // With every colour in the palette no pixel has an error to spread.
    const bool diffuse = dither && !colors.exact();
    Result<std::optional<AtomicFile>> file =
        passes.encode(palette.value(), colors.exact(), diffuse, nullptr);
    if (!file) {
        return file.error();
    }
    return commit(*file.value(), palette.value());
}

}  // namespace plaxon
