#include "core/save/GifFrameWriter.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/SaveLimits.h"
#include "core/gif/FrameChanges.h"
#include "core/gif/GifWriter.h"
#include "core/image/Palette.h"
#include "core/save/EncodingThread.h"
#include "core/save/FrameFeed.h"
#include "core/save/FrameMapper.h"

namespace plaxon {

namespace {

// Draws, maps and encodes every frame into a new file beside the target. `exact`: the palette
// was made of the frames' own colours. With `shown` the frames must show only palette colours,
// and the entries they use are marked there; a frame that shows another stops the pass with no
// file (nullopt).
Result<std::optional<AtomicFile>> encode(FrameFeed& feed, const Palette& palette, bool exact,
                                         bool diffuse, std::vector<std::uint8_t>* shown) {
    const AnimationPlan& plan = feed.plan();
    Result<AtomicFile> file = feed.createFile();
    if (!file) {
        return file.error();
    }
    Result<int> fd = file->duplicateDescriptor();
    if (!fd) {
        return fd.error();
    }
    GifSettings settings;
    settings.width = plan.width;
    settings.height = plan.height;
    settings.path = feed.path();
    settings.colors = palette.entries();
    settings.colors.resize(static_cast<std::size_t>(palette.tableSize()), kBlack);
    settings.comment = plan.style == GifStyle::Plaxon ? "Plaxon" : "";
    Result<GifWriter> writer = GifWriter::open(fd.value(), settings);
    if (!writer) {
        return writer.error();
    }
    FrameMapper mapper(palette, plan.width, plan.height, feed.keep(), exact, diffuse);
    FrameDiffer differ(plan.width, plan.height);
    const bool moving = plan.paletteSource != nullptr && feed.source().cyclicShift(0).has_value();
    if (moving) {
        mapper.mapSource(*plan.paletteSource);
    }
    long unseen = shown != nullptr ? static_cast<long>(shown->size()) - 1 : 0;
    {
        EncodingThread encoder(writer.value(), feed.delay(), feed.cut());
        for (int i = 0; i < feed.frameCount(); ++i) {
            Rect changed{0, 0, plan.width, plan.height};
            if (moving) {
                // The source's indices move with it; frames are drawn only to be shown.
                mapper.moveSource(feed.source().cyclicShift(i).value_or(Point{}));
                if (feed.observerWaitsFor(i)) {
                    feed.draw(i);
                    feed.observe(i);
                }
            } else {
                const Canvas& frame = feed.draw(i);
                feed.observe(i);
                // Entries are marked only until every one has shown.
                std::uint8_t* marks = unseen > 0 ? shown->data() : nullptr;
                if (!mapper.mapDrawn(frame, i == 0, shown != nullptr, marks, changed)) {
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
            if (Status s = feed.advance(); !s) {
                return s.error();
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

// Draws every frame and adds its colours to `colors`.
Status gather(FrameFeed& feed, PaletteBuilder& colors) {
    for (int i = 0; i < feed.frameCount(); ++i) {
        if (Status s = colors.add(feed.draw(i)); !s) {
            return s;
        }
        if (Status s = feed.advance(); !s) {
            return s;
        }
    }
    return {};
}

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

Result<WrittenAnimation> written(Result<std::optional<AtomicFile>> file, const Palette& palette) {
    if (!file) {
        return file.error();
    }
    return WrittenAnimation{std::move(*file.value()), palette.colorCount(), std::nullopt};
}

}  // namespace

int GifFrameWriter::frameDelay(int delay) const {
    return std::clamp(delay, 0, kMaxFrameDelay);
}

Status GifFrameWriter::checkPlan(const AnimationPlan& plan, int frameCount, int /*delay*/) const {
    if (Status s = checkPictureSize(plan.width, plan.height, "The animation"); !s) {
        return s;
    }
    if (Status s = checkFramePixels(plan.width, plan.height, frameCount); !s) {
        return s;
    }
    return checkFrameCount(frameCount);
}

Result<WrittenAnimation> GifFrameWriter::write(FrameFeed& feed) {
    const AnimationPlan& plan = feed.plan();
    const int frameCount = feed.frameCount();
    // When the source can tell its colours, the palette is the one gathering them would give
    // (sorted), and one pass draws and encodes the frames. Should a colour never show, the
    // frames are encoded again with the colours that did; should another show, they are
    // gathered as usual.
    const std::vector<Rgb> expected = expectedColors(plan, feed.source());
    if (!expected.empty()) {
        if (Status s = feed.start(frameCount); !s) {
            return s.error();
        }
        const Palette guessed(expected);
        std::vector<std::uint8_t> shown(guessed.entries().size(), 0);
        Result<std::optional<AtomicFile>> first = encode(feed, guessed, true, false, &shown);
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
                return written(std::move(first), guessed);
            }
            first->reset();
            feed.addWork(frameCount);
            const Palette palette(seen);
            return written(encode(feed, palette, true, false, nullptr), palette);
        }
        feed.addWork(2 * frameCount);
    } else if (Status s = feed.start(plan.paletteSource == nullptr ? 2 * frameCount : frameCount);
               !s) {
        return s.error();
    }

    PaletteBuilder colors;
    if (plan.paletteSource == nullptr) {
        if (Status s = gather(feed, colors); !s) {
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
    const bool diffuse = dither_ && !colors.exact();
    return written(encode(feed, palette.value(), colors.exact(), diffuse, nullptr),
                   palette.value());
}

}  // namespace plaxon
