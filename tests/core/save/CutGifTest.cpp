#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/image/Image.h"
#include "core/save/AnimationSave.h"
#include "core/save/KeepMap.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

constexpr OutputSettings kGif{AnimationFormat::Gif, true, std::nullopt};
constexpr int kWidth = 61;
constexpr int kHeight = 37;

const Rgb kColors[] = {makeRgb(250, 240, 10), makeRgb(0, 90, 200), makeRgb(200, 0, 0),
                       makeRgb(30, 160, 60), makeRgb(255, 255, 255)};

Rgb colorAt(int i) {
    return kColors[static_cast<std::size_t>(i) % std::size(kColors)];
}

// Diagonal stripes of three colours moving `step` pixels a frame: every pixel may change.
class StripeFrames : public FrameSource {
public:
    explicit StripeFrames(int step) : step_(step) {}
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                canvas.row(y)[x] = colorAt((x + 2 * y + index * step_) / 5 % 3);
            }
        }
    }

private:
    int step_;
};

// Blocks that blink on a plain ground, chosen by a fixed sequence, as clouds do: a few pixels
// change a frame, and many more under the left half, which the patterns below cut away.
class BlinkingFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        canvas.fill(kColors[4]);
        std::uint32_t seed = 7;
        for (int block = 0; block < 14; ++block) {
            seed = seed * 1103515245U + 12345U;
            const int x = static_cast<int>(seed >> 8) % kWidth;
            const int y = static_cast<int>(seed >> 16) % kHeight;
            if ((static_cast<int>(seed >> 4) + index) % 3 != 0) {
                canvas.fillRect({x, y, x + 6, y + 4}, colorAt(block % 4));
            }
        }
        // Under the cut: a column that moves every frame.
        const int column = index % (kWidth / 2);
        canvas.fillRect({column, 0, column + 3, kHeight}, kColors[2]);
    }
};

// A mask of the animation's size plus a margin (aligned at the bottom left): black where cut.
enum class Pattern { None, LeftHalf, Grid, Round };

std::optional<Image> makeMask(Pattern pattern) {
    if (pattern == Pattern::None) {
        return std::nullopt;
    }
    Canvas canvas(kWidth + 4, kHeight + 3, kWhite);
    switch (pattern) {
        case Pattern::LeftHalf:
            canvas.fillRect({0, 0, kWidth / 2 + 4, kHeight + 3}, kBlack);
            break;
        case Pattern::Grid:
            // Cells with borders cut away, as a table's cell pattern leaves them.
            for (int x = 0; x < kWidth + 4; x += 12) {
                canvas.fillRect({x, 0, x + 3, kHeight + 3}, kBlack);
            }
            for (int y = 0; y < kHeight + 3; y += 10) {
                canvas.fillRect({0, y, kWidth + 4, y + 2}, kBlack);
            }
            break;
        case Pattern::Round:
            for (int y = 0; y < kHeight + 3; ++y) {
                for (int x = 0; x < kWidth + 4; ++x) {
                    const int dx = x - (kWidth + 4) / 2;
                    const int dy = y - (kHeight + 3) / 2;
                    if (dx * dx * 4 + dy * dy * 9 > 30 * 30 * 4) {
                        canvas.fillRect({x, y, x + 1, y + 1}, kBlack);
                    }
                }
            }
            break;
        case Pattern::None:
            break;
    }
    return Image::fromCanvas(canvas);
}

enum class Source { Stripes, FastStripes, Blinking };

std::unique_ptr<FrameSource> makeSource(Source source) {
    switch (source) {
        case Source::Stripes:
            return std::make_unique<StripeFrames>(1);
        case Source::FastStripes:
            return std::make_unique<StripeFrames>(4);
        case Source::Blinking:
            return std::make_unique<BlinkingFrames>();
    }
    return nullptr;
}

struct Case {
    const char* name;
    Source source;
    Pattern pattern;
    int frames;
};

class CutGif : public ::testing::TestWithParam<Case> {};

// Every frame as a browser composes it shows each true pixel exactly where the pattern keeps
// it and nothing where it cuts it away; every frame stays, with its delay.
TEST_P(CutGif, ShowsTheTrueFramesPixelForPixel) {
    const Case& c = GetParam();
    test::TestDir dir;
    AnimationPlan plan;
    plan.width = kWidth;
    plan.height = kHeight;
    plan.frameCount = c.frames;
    plan.delay = 6;
    std::unique_ptr<FrameSource> source = makeSource(c.source);
    const std::optional<Image> mask = makeMask(c.pattern);
    const std::string path = dir.file("a.gif");
    std::vector<Canvas> truth;
    SaveOptions options;
    options.frameObserver = [&](const Canvas& frame, int) { truth.push_back(frame); };
    const Result<SaveSummary> summary =
        writeAnimation(path, kGif, plan, *source, mask ? &*mask : nullptr, options);
    ASSERT_TRUE(summary) << summary.message();
    ASSERT_EQ(static_cast<int>(truth.size()), c.frames);
    const std::vector<std::uint8_t> keep =
        mask ? keepMap(*mask, kWidth, kHeight) : std::vector<std::uint8_t>{};
    const test::DecodedGif gif = test::readGif(path);
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(static_cast<int>(gif.frames.size()), c.frames);
    for (int i = 0; i < c.frames; ++i) {
        EXPECT_EQ(gif.frames[static_cast<std::size_t>(i)].delay, plan.delay) << "frame " << i;
        const Canvas& frame = truth[static_cast<std::size_t>(i)];
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t p = static_cast<std::size_t>(y * kWidth + x);
                if (!keep.empty() && keep[p] == 0) {
                    ASSERT_TRUE(gif.transparentAt(i, x, y))
                        << "frame " << i << " at " << x << ", " << y;
                    continue;
                }
                ASSERT_FALSE(gif.transparentAt(i, x, y))
                    << "frame " << i << " at " << x << ", " << y;
                ASSERT_EQ(gif.color(i, x, y), frame.row(y)[x])
                    << "frame " << i << " at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutGif,
    ::testing::Values(Case{"stripesUncut", Source::Stripes, Pattern::None, 12},
                      Case{"stripesLeftHalf", Source::Stripes, Pattern::LeftHalf, 12},
                      Case{"stripesGrid", Source::Stripes, Pattern::Grid, 12},
                      Case{"stripesRound", Source::Stripes, Pattern::Round, 12},
                      Case{"fastStripesGrid", Source::FastStripes, Pattern::Grid, 20},
                      Case{"blinkingUncut", Source::Blinking, Pattern::None, 24},
                      Case{"blinkingLeftHalf", Source::Blinking, Pattern::LeftHalf, 24},
                      Case{"blinkingGrid", Source::Blinking, Pattern::Grid, 24},
                      Case{"blinkingRound", Source::Blinking, Pattern::Round, 24}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace plaxon
