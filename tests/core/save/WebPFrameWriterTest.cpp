#include "core/save/AnimationSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/anim/stripes/MovingStripesFrames.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/files/PendingFiles.h"
#include "core/image/Image.h"
#include "core/save/KeepMap.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebPReader.h"

namespace plaxon {
namespace {

// Lossless WebP, and lossy at a quality.
constexpr OutputSettings kLossless{AnimationFormat::WebP, true, std::nullopt};
// A quality in the optional selects lossy, and nullopt lossless. The value is passed on unchecked,
// so the tests can hand -1 and 101 to writeAnimation.
OutputSettings lossy(int quality) {
    return {AnimationFormat::WebP, true, quality};
}

// Frame i: a diagonal gradient moved i pixels, so every frame differs and holds many colours.
class GradientFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            Rgb* row = canvas.row(y);
            for (int x = 0; x < canvas.width(); ++x) {
                // The casts wrap modulo 256. Red moves on by 60 a frame, so at x = 0 frames 0 to 5
                // hold 0, 60, 120, 180, 240 and 44: no two of them are alike, which the check on
                // separate stored frames needs.
                row[x] =
                    makeRgb(static_cast<std::uint8_t>(x * 7 + index * 60),
                            static_cast<std::uint8_t>(y * 11), static_cast<std::uint8_t>(x ^ y));
            }
        }
    }
};

// A small box in every frame, moving only every third frame: still frames in a row.
class SlowBoxFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        // Integer division holds each place for three frames: frames 0 to 2 at 0, 3 to 5 at 1, 6
        // to 8 at 2. Only the box is painted, so what lies around it depends on how the canvas was
        // left or filled before the call.
        const int at = index / 3;
        canvas.fillRect({at, 1, at + 3, 4}, makeRgb(200, 30, 90));
    }
};

// Two pictures in turn, each a block on a gradient ground at its own place, so the box that
// changes shows the same pixels again every other frame; held still for `hold` frames each.
class AlternatingFrames : public FrameSource {
public:
    // `hold` must be at least 1, as drawFrame divides by it.
    explicit AlternatingFrames(int hold) : hold_(hold) {}
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                canvas.row(y)[x] = makeRgb(static_cast<std::uint8_t>(x * 9),
                                           static_cast<std::uint8_t>(y * 13), 40);
            }
        }
        // With a hold of 1 even frames put the block at 3 and odd ones at 11; halving gives its
        // top, 1 or 5. The two places do not overlap, so a change has to clear the old block as
        // well as draw the new one.
        const int at = (index / hold_) % 2 == 0 ? 3 : 11;
        canvas.fillRect({at, at / 2, at + 7, at / 2 + 6}, makeRgb(250, 240, 10));
        canvas.fillRect({at + 2, at / 2 + 1, at + 4, at / 2 + 3}, makeRgb(0, 90, 200));
    }

private:
    int hold_;
};

// What takes the plain ground's place from some frame on.
enum class Ground { Plain, ManyColours, SmoothFewColours };

// Blocks of a few colours moving over a plain ground. From frame `changeFrom` on, the ground is
// either a gradient of more than 256 colours, so the boxes outgrow a palette, or a smooth grey
// ramp of fewer, which libwebp's predictors code in fewer bits than a palette does.
class FewColourFrames : public FrameSource {
public:
    // A `changeFrom` past the last frame means the ground never changes.
    FewColourFrames(int changeFrom, Ground ground) : changeFrom_(changeFrom), ground_(ground) {}
    void drawFrame(Canvas& canvas, int index) override {
        canvas.fill(makeRgb(20, 40, 60));
        if (index >= changeFrom_ && ground_ != Ground::Plain) {
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    // On the 23 x 17 test canvas the ramp reaches 22 * 5 + 16 * 3 = 158, plus at
                    // most 39 for the frame number, so it never wraps and a frame holds at most
                    // 159 ramp colours. The other gradient gives each of the 391 pixels its own
                    // colour; the three blocks hide at most 72, which leaves more than 256.
                    const int grey = x * 5 + y * 3 + index;
                    canvas.row(y)[x] = ground_ == Ground::ManyColours
                                           ? makeRgb(static_cast<std::uint8_t>(x * 11 + index),
                                                     static_cast<std::uint8_t>(y * 13), 90)
                                           : makeRgb(static_cast<std::uint8_t>(grey),
                                                     static_cast<std::uint8_t>(grey), 90);
                }
            }
        }
        const Rgb colors[] = {makeRgb(250, 240, 10), makeRgb(0, 90, 200), makeRgb(200, 0, 0)};
        for (int i = 0; i < 3; ++i) {
            // Block i moves i + 1 pixels a frame and starts again at the left edge: at width 23,
            // frame 10 puts them at 10, 20 and 7. A block near the right edge is given a rectangle
            // that runs past the canvas.
            const int x = (index * (i + 1)) % canvas.width();
            canvas.fillRect({x, i * 5, x + 6, i * 5 + 4}, colors[i]);
        }
    }

private:
    int changeFrom_;
    Ground ground_;
};

// The moving stripes as their generator saves them, at a small size.
class StripeFrames : public FrameSource {
public:
    // The size is set before prepareSave, so the plan describes the small picture. The frames are
    // then made from the same generator, which keeps plan and pixels in step.
    StripeFrames() {
        generator_.setWidth(40);
        generator_.setHeight(24);
        plan_ = generator_.prepareSave();
        frames_ = std::make_unique<MovingStripesFrames>(
            generator_.pattern(), generator_.directionClass(), generator_.angle(),
            generator_.periodPlusMargin(), generator_.step());
    }
    void drawFrame(Canvas& canvas, int index) override { frames_->drawFrame(canvas, index); }
    const AnimationPlan& plan() const { return plan_; }

private:
    MovingStripesGen generator_;
    AnimationPlan plan_;
    // Declared after the generator it is built from, so it is destroyed first.
    std::unique_ptr<MovingStripesFrames> frames_;
};

// A mask of `width` x `height`, black (cut away) in a band at its bottom and a block on the left.
Image bandMask(int width, int height) {
    Canvas canvas(width, height, kWhite);
    canvas.fillRect({0, height - 3, width, height}, kBlack);
    canvas.fillRect({0, 0, 4, height}, kBlack);
    return Image::fromCanvas(canvas);
}

// The true frames, drawn as a save draws them.
std::vector<Canvas> trueFrames(const AnimationPlan& plan, FrameSource& source) {
    std::vector<Canvas> frames;
    // One canvas serves all frames, as sources may paint only part of it. A plan without a fill
    // lets earlier pixels stay, and each push_back keeps a copy of the canvas as it stands.
    Canvas canvas(plan.width, plan.height, kBlack);
    // A plan of zero frames still gives one, matching what the save is expected to write.
    for (int i = 0; i < std::max(plan.frameCount, 1); ++i) {
        if (plan.fill) {
            canvas.fill(*plan.fill);
        }
        source.drawFrame(canvas, i);
        frames.push_back(canvas);
    }
    return frames;
}

// Every true frame against the decoded frame showing at its time: the exact colour where it
// shows, alpha 0 where cut away.
void expectFrames(const test::DecodedWebP& decoded, const std::vector<Canvas>& frames,
                  const std::vector<std::uint8_t>& keep, int delayMs) {
    ASSERT_FALSE(decoded.frames.empty());
    // A single frame is stored as a still picture, which has no duration.
    if (frames.size() > 1) {
        EXPECT_EQ(decoded.endsMs.back(), static_cast<int>(frames.size()) * delayMs);
    }
    // Index of the decoded frame on show. It only moves forward, since the start times rise with
    // i.
    std::size_t shown = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int startMs = static_cast<int>(i) * delayMs;
        // A frame's end time is the first moment it no longer shows, hence <=. If three equal
        // frames of 100 ms were stored as one ending at 300, true frame 2 (start 200) would still
        // use it and true frame 3 (start 300) would move to the next.
        while (frames.size() > 1 && shown < decoded.endsMs.size() &&
               decoded.endsMs[shown] <= startMs) {
            ++shown;
        }
        // Guards the index below: running past the last end time means the file plays too short. A
        // failed ASSERT here leaves only this function, not the test that called it.
        ASSERT_LT(shown, decoded.frames.size()) << "frame " << i;
        const std::vector<std::uint8_t>& rgba = decoded.frames[shown];
        const Canvas& truth = frames[i];
        for (int y = 0; y < truth.height(); ++y) {
            for (int x = 0; x < truth.width(); ++x) {
                // The same index serves the keep map, with one byte a pixel, and the decoded
                // picture, with four; both run row by row without padding.
                const std::size_t p = static_cast<std::size_t>(y * truth.width() + x);
                const std::uint8_t* px = rgba.data() + p * 4;
                // An empty map means no mask. Where the mask cuts away only alpha counts, so the
                // encoder may store any colour there.
                if (!keep.empty() && keep[p] == 0) {
                    ASSERT_EQ(px[3], 0) << "frame " << i << " at " << x << ", " << y;
                    continue;
                }
                const Rgb c = truth.row(y)[x];
                ASSERT_EQ(makeRgb(px[0], px[1], px[2]), c)
                    << "frame " << i << " at " << x << ", " << y;
                ASSERT_EQ(px[3], 255) << "frame " << i << " at " << x << ", " << y;
            }
        }
    }
}

// Names the frame source a case wants; makeSource turns it into an object and sets when its
// picture changes.
enum class Source {
    Gradient,
    SlowBox,
    Stripes,
    Alternating,
    LongStill,
    FewColours,
    FewThenMany,
    FewThenSmooth
};

// One save to check. `delay` is in hundredths of a second, so 7 means 70 ms; for Source::Stripes
// both `frames` and `delay` are ignored.
struct Case {
    const char* name;
    Source source;
    bool masked;
    int frames;
    int delay;
};

// Reads the frame count from `plan` and may also replace the plan, so it must run after the count
// is set and before anything uses the plan's size.
std::unique_ptr<FrameSource> makeSource(Source source, AnimationPlan& plan) {
    switch (source) {
        case Source::Gradient:
            return std::make_unique<GradientFrames>();
        case Source::SlowBox:
            return std::make_unique<SlowBoxFrames>();
        case Source::Alternating:
            return std::make_unique<AlternatingFrames>(1);
        case Source::LongStill:
            // Holds the first picture for all frames but the last. With 28 frames of 65535
            // hundredths that is 27 * 655,350 = 17,694,450 ms, more than the 16,777,215 that
            // WebP's 24-bit frame duration can hold, so the writer has to split it. The count must
            // be at least 2, or the hold would be zero.
            return std::make_unique<AlternatingFrames>(plan.frameCount - 1);
        case Source::FewColours:
            return std::make_unique<FewColourFrames>(plan.frameCount + 1, Ground::Plain);
        case Source::FewThenMany:
            return std::make_unique<FewColourFrames>(plan.frameCount / 2, Ground::ManyColours);
        case Source::FewThenSmooth:
            return std::make_unique<FewColourFrames>(plan.frameCount / 3, Ground::SmoothFewColours);
        case Source::Stripes: {
            auto stripes = std::make_unique<StripeFrames>();
            // The generator's own size, frame count and delay take over, whatever the case gave.
            plan = stripes->plan();
            return stripes;
        }
    }
    // Reached only by a value outside the enum, as the switch has no default.
    return nullptr;
}

class LosslessWebP : public ::testing::TestWithParam<Case> {};

TEST_P(LosslessWebP, EveryFrameIsExactAndTimed) {
    const Case& c = GetParam();
    test::TestDir dir;
    AnimationPlan plan;
    plan.width = 23;
    plan.height = 17;
    plan.frameCount = c.frames;
    plan.delay = c.delay;
    // Comes before the mask, which is sized from the plan: for the stripes that size is known only
    // now.
    std::unique_ptr<FrameSource> source = makeSource(c.source, plan);
    // The mask is 5 wider and 2 taller than the animation, so the save must cope with a mask that
    // does not match its frames.
    const std::optional<Image> mask =
        c.masked ? std::optional<Image>(bandMask(plan.width + 5, plan.height + 2)) : std::nullopt;
    const std::string path = dir.file("a.webp");
    std::vector<int> observed;
    SaveOptions options;
    // Counts frames as drawn, not as stored, so equal frames in a row must still be reported one
    // by one.
    options.frameObserver = [&](const Canvas&, int index) { observed.push_back(index); };

    // The mask goes in as a pointer into the local optional, and nullptr means none. It is used
    // again below to work out which pixels to expect.
    Result<SaveSummary> summary =
        writeAnimation(path, kLossless, plan, *source, mask ? &*mask : nullptr, options);
    ASSERT_TRUE(summary) << summary.message();
    const int frameCount = std::max(plan.frameCount, 1);
    EXPECT_EQ(summary->frames, frameCount);
    EXPECT_EQ(static_cast<int>(observed.size()), frameCount);

    const test::DecodedWebP decoded = test::decodeAnimatedWebP(path);
    ASSERT_TRUE(decoded.ok) << path;
    // A still picture (one frame) plays once; an animation loops forever.
    EXPECT_EQ(decoded.loopCount, frameCount > 1 ? 0 : 1);
    EXPECT_EQ(decoded.width, plan.width);
    EXPECT_EQ(decoded.height, plan.height);
    // Built with the same function and size as the picture it is compared with, so the check
    // concerns where the file is transparent and not how a mask is fitted.
    const std::vector<std::uint8_t> keep =
        mask ? keepMap(*mask, plan.width, plan.height) : std::vector<std::uint8_t>{};
    if (c.masked) {
        ASSERT_FALSE(keep.empty());
    }
    // Draws the source a second time from frame 0, so a new source must give the same pixels for
    // the same index on a second run. The delay comes from the summary and not from the case,
    // because the stripes bring their own and a case may ask for zero.
    expectFrames(decoded, trueFrames(plan, *source), keep, summary->delay * 10);
    if (c.source == Source::Gradient && frameCount > 1) {
        // Frames that all differ stay frames of their own, each with the plan's delay.
        ASSERT_EQ(static_cast<int>(decoded.frames.size()), frameCount);
        for (int i = 0; i < frameCount; ++i) {
            // End times add up: a delay of 7 gives 70, 140 and so on to 420 ms for the sixth
            // frame.
            EXPECT_EQ(decoded.endsMs[static_cast<std::size_t>(i)], (i + 1) * summary->delay * 10);
        }
    }
}

// The zeros of the stripes cases are placeholders that makeSource overwrites, while the zero
// frames of noFramesWritesTheFirst really reach the save. The ground changes at frame 10 of 20 for
// fewColoursThenMany and at frame 13 of 40 for fewColoursThenSmooth, so each starts on a plain
// ground with few colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, LosslessWebP,
    ::testing::Values(Case{"gradient", Source::Gradient, false, 6, 7},
                      Case{"gradientMasked", Source::Gradient, true, 6, 7},
                      Case{"stillFrames", Source::SlowBox, false, 9, 10},
                      Case{"stillFramesMasked", Source::SlowBox, true, 9, 10},
                      Case{"stripes", Source::Stripes, false, 0, 0},
                      Case{"stripesMasked", Source::Stripes, true, 0, 0},
                      // Few colours: our palette encoder's pictures, then the predicting one's
                      // for the boxes of too many colours.
                      Case{"fewColours", Source::FewColours, false, 20, 4},
                      Case{"fewColoursMasked", Source::FewColours, true, 20, 4},
                      Case{"fewColoursThenMany", Source::FewThenMany, false, 20, 4},
                      // libwebp wins a later trial against ours and takes over.
                      Case{"fewColoursThenSmooth", Source::FewThenSmooth, false, 40, 4},
                      Case{"noFramesWritesTheFirst", Source::Gradient, false, 0, 5},
                      Case{"zeroDelayShowsAHundredth", Source::Gradient, false, 3, 0},
                      // The changed boxes repeat, and are taken again from the frames before.
                      Case{"repeatedChanges", Source::Alternating, false, 7, 4},
                      Case{"repeatedChangesMasked", Source::Alternating, true, 7, 4},
                      // A still frame longer than one frame of the file can last (4.6 hours).
                      Case{"stillLongerThanAFrameLasts", Source::LongStill, false, 28, 65535}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Five frames of 80 ms. The lossy test repeats the size and timing as plain numbers, so a change
// here must be made there too.
AnimationPlan smallPlan() {
    AnimationPlan plan;
    plan.width = 30;
    plan.height = 20;
    plan.frameCount = 5;
    plan.delay = 8;
    return plan;
}

TEST(LossyWebP, GivesTheSameFramesAtTheirTimes) {
    test::TestDir dir;
    GradientFrames source;
    const std::string path = dir.file("a.webp");
    const Result<SaveSummary> summary =
        writeAnimation(path, lossy(60), smallPlan(), source, nullptr, {});
    ASSERT_TRUE(summary) << summary.message();
    const test::DecodedWebP decoded = test::decodeAnimatedWebP(path);
    ASSERT_TRUE(decoded.ok) << path;
    EXPECT_EQ(decoded.loopCount, 0);
    // Must hold before the loop, which pairs decoded frame i with true frame i and has no lookup
    // by time.
    ASSERT_EQ(decoded.frames.size(), 5U);
    EXPECT_EQ(decoded.endsMs.back(), 5 * 80);
    // Close to the true frames, though not equal.
    const std::vector<Canvas> truth = trueFrames(smallPlan(), source);
    for (std::size_t i = 0; i < truth.size(); ++i) {
        double error = 0;
        const std::vector<std::uint8_t>& rgba = decoded.frames[i];
        for (int y = 0; y < truth[i].height(); ++y) {
            for (int x = 0; x < truth[i].width(); ++x) {
                const Rgb c = truth[i].row(y)[x];
                const std::uint8_t* px = rgba.data() + static_cast<std::size_t>(y * 30 + x) * 4;
                error += std::abs(px[0] - redOf(c)) + std::abs(px[1] - greenOf(c)) +
                         std::abs(px[2] - blueOf(c));
            }
        }
        // Mean error over the 1800 colour samples of a frame, on a scale of 0 to 255. An average
        // lets single pixels at sharp edges be far off while a wrong or shifted frame still fails.
        EXPECT_LT(error / (30 * 20 * 3), 12.0) << "frame " << i;
    }
}

// A photo-like picture (smooth, with fine noise) scrolled one pixel a frame, as a Dynamic
// Picture moves, with a still block on it: an error that built up would show in later frames.
class ScrolledPhotoFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const int u = x + index;
                const int noise = ((u * 37 + y * 91) ^ (u * y)) % 9;
                canvas.row(y)[x] = makeRgb(static_cast<std::uint8_t>(60 + u * 2 + noise),
                                           static_cast<std::uint8_t>(90 + y * 3 - noise),
                                           static_cast<std::uint8_t>(150 + (u + y) % 40));
            }
        }
        canvas.fillRect({20, 10, 28, 18}, makeRgb(230, 200, 40));
    }
};

// The PSNR of a decoded frame against the true one over the pixels that show, in dB.
double psnrOf(const std::vector<std::uint8_t>& rgba, const Canvas& truth,
              const std::vector<std::uint8_t>& keep) {
    double squares = 0;
    double samples = 0;
    for (int y = 0; y < truth.height(); ++y) {
        for (int x = 0; x < truth.width(); ++x) {
            const std::size_t p = static_cast<std::size_t>(y * truth.width() + x);
            if (!keep.empty() && keep[p] == 0) {
                EXPECT_EQ(rgba[p * 4 + 3], 0);
                continue;
            }
            const Rgb c = truth.row(y)[x];
            const int channels[] = {redOf(c), greenOf(c), blueOf(c)};
            for (int k = 0; k < 3; ++k) {
                const double d = rgba[p * 4 + static_cast<std::size_t>(k)] - channels[k];
                squares += d * d;
            }
            samples += 3;
        }
    }
    return squares == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 * samples / squares);
}

enum class LossySource { ScrolledPhoto, Gradient, Stripes, FewColours };

struct LossyCase {
    const char* name;
    LossySource source;
    bool masked;
    int quality;
    double floorDb;  // every frame at least this close to the truth
};

std::unique_ptr<FrameSource> makeLossySource(LossySource source, AnimationPlan& plan) {
    switch (source) {
        case LossySource::ScrolledPhoto:
            return std::make_unique<ScrolledPhotoFrames>();
        case LossySource::Gradient:
            return std::make_unique<GradientFrames>();
        case LossySource::FewColours:
            return std::make_unique<FewColourFrames>(plan.frameCount + 1, Ground::Plain);
        case LossySource::Stripes: {
            auto stripes = std::make_unique<StripeFrames>();
            plan = stripes->plan();
            return stripes;
        }
    }
    return nullptr;
}

class LossyWebPFrames : public ::testing::TestWithParam<LossyCase> {};

// Composed as a browser shows them, the frames stay close to the true ones, the last as close
// as the first (no error builds up), and the file is never larger than the lossless one.
TEST_P(LossyWebPFrames, StayCloseWithoutBuildingUpError) {
    const LossyCase& c = GetParam();
    test::TestDir dir;
    AnimationPlan plan;
    plan.width = 48;
    plan.height = 32;
    plan.frameCount = 30;
    plan.delay = 4;
    std::unique_ptr<FrameSource> source = makeLossySource(c.source, plan);
    const std::optional<Image> mask =
        c.masked ? std::optional<Image>(bandMask(plan.width + 5, plan.height + 2)) : std::nullopt;
    const Image* cut = mask ? &*mask : nullptr;
    const std::string path = dir.file("lossy.webp");
    const std::string exact = dir.file("lossless.webp");
    ASSERT_TRUE(writeAnimation(path, lossy(c.quality), plan, *source, cut, {}));
    ASSERT_TRUE(writeAnimation(exact, kLossless, plan, *source, cut, {}));
    EXPECT_LE(std::filesystem::file_size(path), std::filesystem::file_size(exact));
    const test::DecodedWebP decoded = test::decodeAnimatedWebP(path);
    ASSERT_TRUE(decoded.ok) << path;
    const std::vector<Canvas> truth = trueFrames(plan, *source);
    const std::vector<std::uint8_t> keep =
        mask ? keepMap(*mask, plan.width, plan.height) : std::vector<std::uint8_t>{};
    // Frames that repeat the one before lengthen it: each true frame meets the one shown.
    std::vector<double> psnr;
    std::size_t shown = 0;
    const int delayMs = std::max(plan.delay, 1) * 10;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        while (shown < decoded.endsMs.size() &&
               decoded.endsMs[shown] <= static_cast<int>(i) * delayMs) {
            ++shown;
        }
        ASSERT_LT(shown, decoded.frames.size());
        psnr.push_back(psnrOf(decoded.frames[shown], truth[i], keep));
        EXPECT_GE(psnr.back(), c.floorDb) << "frame " << i;
    }
    EXPECT_GE(psnr.back(), psnr.front() - 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LossyWebPFrames,
    ::testing::Values(LossyCase{"photoQ80", LossySource::ScrolledPhoto, false, 80, 28.0},
                      LossyCase{"photoQ90Masked", LossySource::ScrolledPhoto, true, 90, 29.0},
                      LossyCase{"photoQ20", LossySource::ScrolledPhoto, false, 20, 25.0},
                      LossyCase{"gradientQ80", LossySource::Gradient, false, 80, 22.0},
                      // Few colours: lossless boxes are smaller, and exact.
                      LossyCase{"stripesQ80", LossySource::Stripes, false, 80, 99.0},
                      LossyCase{"fewColoursQ90Masked", LossySource::FewColours, true, 90, 99.0}),
    [](const ::testing::TestParamInfo<LossyCase>& param) { return std::string(param.param.name); });

TEST(WebPSettings, QualityOutOfRangeIsRefusedBeforeAnyFile) {
    // The nearest values outside the range on either side. Each gets a folder of its own, so the
    // count of zero files speaks for that save alone.
    for (const int quality : {-1, 101}) {
        test::TestDir dir;
        GradientFrames source;
        const Result<SaveSummary> summary =
            writeAnimation(dir.file("a.webp"), lossy(quality), smallPlan(), source, nullptr, {});
        ASSERT_FALSE(summary);
        EXPECT_EQ(summary.message(),
                  "The WebP quality must be between 0 and 100, not " + std::to_string(quality));
        EXPECT_EQ(dir.fileCount(), 0);
    }
}

TEST(WebPSettings, SizesAndPlanChecksRefuseTheSave) {
    test::TestDir dir;
    GradientFrames source;
    AnimationPlan empty = smallPlan();
    empty.width = 0;
    EXPECT_FALSE(writeAnimation(dir.file("a.webp"), kLossless, empty, source, nullptr, {}));
    AnimationPlan endless = smallPlan();
    endless.frameCount = 100'000;
    endless.delay = 65535;
    const Result<SaveSummary> tooLong =
        writeAnimation(dir.file("a.webp"), kLossless, endless, source, nullptr, {});
    ASSERT_FALSE(tooLong);
    EXPECT_NE(tooLong.message().find("plays too long"), std::string::npos);
    SaveOptions refusing;
    refusing.checkPlan = [](const AnimationPlan&, const ExpectedBytes&) {
        return Status(Error{"no room"});
    };
    const Result<SaveSummary> refused =
        writeAnimation(dir.file("a.webp"), kLossless, smallPlan(), source, nullptr, refusing);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(), "no room");
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST(WebPSave, CancelLeavesThePreviousFile) {
    test::TestDir dir;
    const std::string path = dir.file("a.webp");
    ASSERT_TRUE(writeFileAtomically(path, "previous"));
    for (const int stopAt : {0, 3}) {
        GradientFrames source;
        SaveOptions options;
        // Returning false stops the save. With 0 the very first call, made with nothing done,
        // already stops it; with 3 the calls for 0, 1 and 2 go on and the one for 3 stops it
        // midway.
        options.progress = [stopAt](int done, int) { return done < stopAt; };
        const Result<SaveSummary> summary =
            writeAnimation(path, kLossless, smallPlan(), source, nullptr, options);
        ASSERT_FALSE(summary);
        // A kind of its own lets callers tell a cancelled save from a failed one.
        EXPECT_EQ(summary.kind(), ErrorKind::Stopped);
        EXPECT_EQ(test::readFile(path), "previous");
        // Only the old file remains, so the unfinished new one was removed.
        EXPECT_EQ(dir.fileCount(), 1);
    }
}

TEST(WebPSave, ProgressCountsEveryFrame) {
    test::TestDir dir;
    GradientFrames source;
    std::vector<int> done;
    SaveOptions options;
    options.progress = [&](int d, int total) {
        EXPECT_EQ(total, 5);
        done.push_back(d);
        return true;
    };
    ASSERT_TRUE(
        writeAnimation(dir.file("a.webp"), kLossless, smallPlan(), source, nullptr, options));
    // Six calls for five frames: one before the first, then one after each. The early call with 0
    // is what allows a cancel before any work.
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(WebPSave, PendingLeavesTheFileUntilCommitted) {
    test::TestDir dir;
    const std::string path = dir.file("a.webp");
    ASSERT_TRUE(writeFileAtomically(path, "previous"));
    GradientFrames source;
    // Declared outside the save because it holds the finished file until the commit; the options
    // carry only a pointer to it.
    PendingFiles pending;
    SaveOptions options;
    options.pending = &pending;
    ASSERT_TRUE(writeAnimation(path, kLossless, smallPlan(), source, nullptr, options));
    EXPECT_EQ(test::readFile(path), "previous");
    EXPECT_EQ(dir.fileCount(), 2);  // the target and its new file beside it
    // Until this call the new file waits under another name. The commit puts it in the target's
    // place, so the count falls from two to one.
    ASSERT_TRUE(pending.commitAll(Durability::Unsynced));
    EXPECT_EQ(test::decodeAnimatedWebP(path).frames.size(), 5U);
    EXPECT_EQ(dir.fileCount(), 1);
}

TEST(WebPSave, UnwritableTargetIsNamed) {
    test::TestDir dir;
    GradientFrames source;
    // The folder `missing` is never made, so the file cannot be opened there.
    const std::string path = dir.file("missing/a.webp");
    const Result<SaveSummary> summary =
        writeAnimation(path, kLossless, smallPlan(), source, nullptr, {});
    ASSERT_FALSE(summary);
    EXPECT_NE(summary.message().find(path), std::string::npos) << summary.message();
}

}  // namespace
}  // namespace plaxon
