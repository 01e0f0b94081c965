/*
 * Saves small drawn animations to a temporary folder, reads the GIF back and compares it with what
 * the frame sources drew. A test fills in a plan (size, frame count, delay, fill), hands it to
 * saveFrames with a FrameSource, and checks the returned summary, the decoded frames and the
 * number of files left in the folder. The sources draw predictable pictures, so expected pixels
 * follow from the coordinates and the frame index alone. Some also count their draw calls, which
 * shows how many passes a save made. Cancelled saves must leave the previous file as it was, and
 * refused ones must leave no file.
 */
#include "core/save/AnimationSave.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/anim/GeneratorBase.h"
#include "core/image/Image.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

// `frames` written as a save of `generator` writes them: to its animation path with its output
// settings, cut with its working mask.
Result<SaveSummary> saveFrames(const GeneratorBase& generator, const AnimationPlan& plan,
                               FrameSource& frames, const SaveOptions& options = {}) {
    // The mask is held in a local for the whole call because writeAnimation receives only a
    // pointer to it, or null when the generator yields no mask.
    const std::optional<Image> mask = generator.workingMask();
    return writeAnimation(generator.animationPath(), generator.output(), plan, frames,
                          mask ? &*mask : nullptr, options);
}

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr Rgb kGreen = makeRgb(0, 255, 0);

// Frame i: a red column at x = i on the fill; counts the frames drawn.
class ColumnFrames : public FrameSource {
public:
    // Rectangles exclude their right and bottom edges, so index to index + 1 is one column. The
    // source paints nothing else: whether earlier columns disappear depends on the plan's fill.
    void drawFrame(Canvas& canvas, int index) override {
        ++drawn;
        canvas.fillRect({index, 0, index + 1, canvas.height()}, kRed);
    }
    int drawn = 0;
};

// The same picture in every frame.
class SameFrames : public FrameSource {
public:
    // Covers columns 2 to 4 and rows 1 to 2. Ignoring the index makes every frame after the first
    // a pure repeat.
    void drawFrame(Canvas& canvas, int /*index*/) override { canvas.fillRect({2, 1, 5, 3}, kRed); }
};

// Every pixel a colour of its own, so the palette must be quantised.
class GradientFrames : public FrameSource {
public:
    // On 32 x 32 pixels and 4 frames the channels reach 248, 248 and 120, so nothing wraps in a
    // byte and all 4096 colours differ. A larger canvas would repeat colours.
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                canvas.setPixel(
                    x, y,
                    makeRgb(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                            static_cast<std::uint8_t>(index * 40)));
            }
        }
    }
};

// ColumnFrames that name the colours they show, rightly or not.
class ClaimingFrames : public ColumnFrames {
public:
    explicit ClaimingFrames(std::vector<Rgb> claimed) : claimed_(std::move(claimed)) {}
    // ColumnFrames does not override this, so the two classes draw the same pictures and differ
    // only in what they announce.
    std::vector<Rgb> shownColors() const override { return claimed_; }

private:
    std::vector<Rgb> claimed_;
};

// Diagonal stripes of 200 colours, moving a pixel a frame: they fill the LZW string table
// many times over and repeat, so the encoder keeps its full table for longer.
class DiagonalFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // A stripe is 5 steps wide along a row. Pixel (4, 0) is in stripe 0 in frame 0 and
                // in stripe 1 in frame 1, since (4 + 1) / 5 = 1. Each row down shifts the pattern
                // by 3 pixels. The modulo keeps the colours at 200, few enough for a palette
                // without quantising.
                const int stripe = (x + 3 * y + index) / 5 % 200;
                canvas.setPixel(x, y, makeRgb(static_cast<std::uint8_t>(stripe), 40, 90));
            }
        }
    }
};

// Reads in binary so that two saves can be compared byte for byte. A file that cannot be opened
// gives an empty string rather than a failure.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnimationSaveTest : public ::testing::Test {
protected:
    AnimationSaveTest() : generator(8, 4, 8, 4, 0) {
        generator.setAnimationPath(dir.file("anim.gif"));
    }
    // The fill is what the canvas is reset to before each frame; std::nullopt leaves the previous
    // frame's drawing in place. The size matches the fixture's generator, and tests of other sizes
    // overwrite it.
    AnimationPlan plan(int frames, std::optional<Rgb> fill = kBlack) const {
        AnimationPlan p;
        p.width = 8;
        p.height = 4;
        p.frameCount = frames;
        p.delay = 7;
        p.fill = fill;
        return p;
    }
    // A table-sized mask source whose left half is the pattern (kept).
    void setHalfMask() {
        // Black marks the pattern and white the part to cut. The mask only takes effect once the
        // test also sets the generator's mask flag.
        Canvas canvas(8, 4, kWhite);
        canvas.fillRect({0, 0, 4, 4}, kBlack);
        Image source = Image::fromCanvas(canvas);
        source.reduceTo1();
        source.setTransparentIndex(0);
        generator.setMaskSource(source);
    }

    test::TestDir dir;
    GeneratorBase generator;
};

TEST_F(AnimationSaveTest, WritesLoopingGifWithExactColours) {
    ColumnFrames frames;
    const Result<SaveSummary> summary = saveFrames(generator, plan(3, kGreen), frames);
    ASSERT_TRUE(summary) << summary.message();
    EXPECT_EQ(summary->frames, 3);
    EXPECT_EQ(summary->delay, 7);
    EXPECT_EQ(summary->width, 8);
    EXPECT_EQ(summary->height, 4);
    // Only the colours drawn are counted. Palette entry 0 is kept apart, and GIF colour tables
    // have a power of two entries, so 1 + 2 colours take a table of 4.
    EXPECT_EQ(summary->colors, 2);

    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.header, "GIF89a");
    EXPECT_EQ(gif.width, 8);
    EXPECT_EQ(gif.height, 4);
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.comments, std::vector<std::string>{"Plaxon"});
    ASSERT_EQ(gif.palette.size(), 4u);  // black, two colours, one spare
    EXPECT_EQ(gif.palette[0], kBlack);
    ASSERT_EQ(gif.frames.size(), 3u);
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    for (std::size_t f = 0; f < 3; ++f) {
        const test::DecodedFrame& frame = gif.frames[f];
        EXPECT_FALSE(frame.localColors);
        // Disposal 1 leaves a frame on screen. The later frames depend on it, as they carry only
        // the changed area.
        EXPECT_EQ(frame.disposal, 1);
        EXPECT_EQ(frame.delay, 7);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(shown[f].at(x, y), x == static_cast<int>(f) ? kRed : kGreen);
            }
        }
    }
    // The first frame is whole and opaque; the next ones hold only the columns that changed.
    EXPECT_EQ(gif.frames[0].width, 8);
    EXPECT_FALSE(gif.frames[0].transparent);
    // From frame f - 1 to frame f, column f - 1 goes back to green and column f turns red. The
    // changed area is therefore 2 wide and starts at f - 1: frame 2 covers columns 1 and 2.
    for (std::size_t f = 1; f < 3; ++f) {
        EXPECT_EQ(gif.frames[f].left, static_cast<int>(f) - 1);
        EXPECT_EQ(gif.frames[f].top, 0);
        EXPECT_EQ(gif.frames[f].width, 2);
        EXPECT_EQ(gif.frames[f].height, 4);
    }
    EXPECT_EQ(dir.fileCount(), 1);  // no temporary file left behind
}

TEST_F(AnimationSaveTest, BlackFramesStayOpaque) {
    ColumnFrames frames;
    setHalfMask();
    generator.setMaskFlag(true);
    ASSERT_TRUE(saveFrames(generator, plan(2, kBlack), frames));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.frames[0].transparent, 0);
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    for (std::size_t f = 0; f < 2; ++f) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The pattern (left half) keeps every pixel, black ones included.
                EXPECT_EQ(shown[f].at(x, y).has_value(), x < 4) << x << "," << y;
            }
        }
        // Column 2 is plain fill in both frames. Index 0 is the transparent one here, so a kept
        // black pixel needs another palette entry or it would vanish.
        EXPECT_EQ(shown[f].at(2, 1), kBlack);
    }
}

TEST_F(AnimationSaveTest, MaskAlignsAtTheBottomLeftCorner) {
    // A table taller and narrower than the animation: its bottom rows meet the frame's.
    Canvas canvas(6, 6, kWhite);
    canvas.fillRect({0, 4, 3, 6}, kBlack);  // pattern: bottom-left 3 × 2
    Image source = Image::fromCanvas(canvas);
    source.reduceTo1();
    generator.setMaskSource(source);
    generator.setMaskFlag(true);
    ColumnFrames frames;
    ASSERT_TRUE(saveFrames(generator, plan(1, kGreen), frames));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The mask is 2 rows taller than the frame, so frame row y takes mask row y + 2, and
            // pattern rows 4 and 5 land on frame rows 2 and 3. Columns 6 and 7 lie beyond the
            // mask's width and are kept whole.
            const bool kept = x >= 6 || (y >= 2 && x < 3);
            EXPECT_EQ(gif.frames[0].index(x, y) != 0, kept) << x << "," << y;
        }
    }
}

TEST_F(AnimationSaveTest, MaskFlagWithoutMaskWritesWholeFrames) {
    generator.setMaskFlag(true);
    ColumnFrames frames;
    ASSERT_TRUE(saveFrames(generator, plan(2), frames));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    EXPECT_FALSE(gif.frames[0].transparent);
}

TEST_F(AnimationSaveTest, WriterDefaultsHaveNoComment) {
    AnimationPlan p = plan(2);
    p.style = GifStyle::WriterDefaults;
    ColumnFrames frames;
    ASSERT_TRUE(saveFrames(generator, p, frames));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    EXPECT_TRUE(gif.comments.empty());
    EXPECT_EQ(gif.loops, 0);
}

// Frames that repeat the one before are a single transparent pixel each, and what shows
// stays the same.
TEST_F(AnimationSaveTest, UnchangedFramesAreOneTransparentPixel) {
    SameFrames frames;
    ASSERT_TRUE(saveFrames(generator, plan(3, kGreen), frames));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.frames[0].width, 8);
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    for (std::size_t f = 1; f < 3; ++f) {
        const test::DecodedFrame& frame = gif.frames[f];
        // A repeated frame cannot be dropped, since its delay is part of the timing. One
        // transparent pixel is the smallest frame that still carries it.
        EXPECT_EQ(frame.width, 1);
        EXPECT_EQ(frame.height, 1);
        EXPECT_EQ(frame.delay, 7);
        EXPECT_EQ(shown[f].pixels, shown[0].pixels);
    }
}

TEST_F(AnimationSaveTest, WithoutFillTheCanvasKeepsThePreviousFrame) {
    ColumnFrames frames;
    std::vector<int> seen;
    SaveOptions options;
    options.frameObserver = [&](const Canvas& frame, int index) {
        seen.push_back(index);
        // Holds for frames 1 and 2 only because the canvas is not reset between frames; with a
        // fill, column 0 would lose its red.
        EXPECT_EQ(frame.pixel(0, 0), kRed);  // frame 0's column is never cleared
    };
    ASSERT_TRUE(saveFrames(generator, plan(3, std::nullopt), frames, options));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Two passes over 3 frames. The observer still saw each index once, so it is not called in
    // both passes.
    EXPECT_EQ(frames.drawn, 6);  // colours, then encoding
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    // If the canvas kept the colour pass's result, columns 1 and 2 would already be red in the
    // first encoded frame.
    EXPECT_EQ(shown[0].at(1, 0), kBlack);  // the encoding pass starts from black again
    EXPECT_EQ(shown[2].at(0, 0), kRed);
    EXPECT_EQ(shown[2].at(1, 0), kRed);
    EXPECT_EQ(shown[2].at(3, 0), kBlack);
}

TEST_F(AnimationSaveTest, ZeroFramesWriteTheFirstFrameAlone) {
    ColumnFrames frames;
    const Result<SaveSummary> summary = saveFrames(generator, plan(0, kGreen), frames);
    ASSERT_TRUE(summary);
    // A count of 0 is raised to 1, and the summary reports the frames written, not the number
    // asked for.
    EXPECT_EQ(summary->frames, 1);
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.color(0, 0, 0), kRed);
}

TEST_F(AnimationSaveTest, ManyColoursShareOneQuantisedPalette) {
    GeneratorBase big(32, 32, 32, 32, 0);
    big.setAnimationPath(dir.file("many.gif"));
    AnimationPlan p;
    p.width = 32;
    p.height = 32;
    p.frameCount = 4;
    GradientFrames frames;
    for (bool dither : {false, true}) {
        big.setOutput({AnimationFormat::Gif, dither, std::nullopt});
        const Result<SaveSummary> summary = saveFrames(big, p, frames);
        ASSERT_TRUE(summary) << summary.message();
        // One of the 256 entries stays reserved, which leaves 255 for the 4096 drawn colours.
        EXPECT_EQ(summary->colors, 255);
        const test::DecodedGif gif = test::readGif(big.animationPath());
        ASSERT_TRUE(gif.ok);
        EXPECT_EQ(gif.palette.size(), 256u);
        ASSERT_EQ(gif.frames.size(), 4u);
        long long error = 0;
        const std::vector<test::ComposedFrame>& shown = gif.shown;
        for (std::size_t f = 0; f < 4; ++f) {
            EXPECT_FALSE(gif.frames[f].localColors);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    ASSERT_TRUE(shown[f].at(x, y).has_value());
                    const Rgb c = *shown[f].at(x, y);
                    // Adds the distance of all three channels, so the bound below is per pixel
                    // over red, green and blue together. The drawn colour is computed again from
                    // the formula in GradientFrames.
                    error += std::abs(redOf(c) - x * 8) + std::abs(greenOf(c) - y * 8) +
                             std::abs(blueOf(c) - static_cast<int>(f) * 40);
                }
            }
        }
        EXPECT_LT(error / (4 * 32 * 32), 30);  // close to the drawn colours on average
    }
}

TEST_F(AnimationSaveTest, CancelLeavesThePreviousFile) {
    ColumnFrames frames;
    ASSERT_TRUE(saveFrames(generator, plan(3, kGreen), frames));
    const std::string before = readAll(generator.animationPath());
    // Progress counts both passes, 3 + 3 = 6 steps. Refusing at step 6 must still prevent the
    // replacement, although every frame is encoded by then.
    for (int stopAt : {1, 4, 6}) {  // in the colour pass, in the encoding, at the very end
        SaveOptions options;
        std::vector<int> totals;
        options.progress = [&](int done, int total) {
            totals.push_back(total);
            return done < stopAt;
        };
        // The fill differs from the first save's, so a file replaced by mistake would not compare
        // equal.
        const Result<SaveSummary> result = saveFrames(generator, plan(3, kBlack), frames, options);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.kind(), ErrorKind::Stopped);
        EXPECT_EQ(totals.front(), 6);
        EXPECT_EQ(readAll(generator.animationPath()), before);
        EXPECT_EQ(dir.fileCount(), 1);
    }
}

struct ClaimCase {
    const char* name;
    std::vector<Rgb> claimed;
    // A right claim needs one pass, 3 drawings. A colour never shown costs as much as two passes,
    // 6. A missing colour costs 7: red is already in frame 0, so one drawing comes on top of the
    // two passes.
    int drawn;  // frames drawn for 3 frames
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClaimCase; without it failures would print raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class ClaimedColoursTest : public AnimationSaveTest,
                           public testing::WithParamInterface<ClaimCase> {};

// Whatever a source claims, the file is the one gathering the colours gives; a right claim
// saves drawing the frames twice. Each frame reaches the observer once, in order.
TEST_P(ClaimedColoursTest, GiveTheSameFileAsGatheredColours) {
    ColumnFrames unclaimed;
    ASSERT_TRUE(saveFrames(generator, plan(3, kGreen), unclaimed));
    const std::string gathered = readAll(generator.animationPath());

    ClaimingFrames frames(GetParam().claimed);
    std::vector<int> observed;
    SaveOptions options;
    options.frameObserver = [&](const Canvas&, int index) { observed.push_back(index); };
    const Result<SaveSummary> summary = saveFrames(generator, plan(3, kGreen), frames, options);
    ASSERT_TRUE(summary) << summary.message();
    EXPECT_EQ(summary->colors, 2);
    EXPECT_EQ(readAll(generator.animationPath()), gathered);
    EXPECT_EQ(frames.drawn, GetParam().drawn);
    EXPECT_EQ(observed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(dir.fileCount(), 1);

    // Set only now, after the checks on drawn and observed, because this stopped save uses the
    // same source and observer and can add to both.
    options.progress = [](int done, int) { return done < 2; };
    EXPECT_EQ(saveFrames(generator, plan(3, kBlack), frames, options).kind(), ErrorKind::Stopped);
    EXPECT_EQ(readAll(generator.animationPath()), gathered);
    EXPECT_EQ(dir.fileCount(), 1);
}

// The right claim names red twice and in another order than the frames show it. Neither may change
// the file or the count of 2 colours.
INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimedColoursTest,
    testing::Values(ClaimCase{"Right", {kRed, kGreen, kRed}, 3},
                    ClaimCase{"OneNeverShown", {kGreen, makeRgb(0, 0, 255), kRed}, 6},
                    ClaimCase{"OneMissing", {kGreen}, 7}),
    [](const testing::TestParamInfo<ClaimCase>& claim) { return std::string(claim.param.name); });

TEST_F(AnimationSaveTest, LargeRepetitiveFramesDecodeToTheDrawnColours) {
    DiagonalFrames frames;
    std::vector<Canvas> drawn;
    SaveOptions options;
    // Stores a copy of each canvas, as the same canvas is drawn over for the next frame.
    options.frameObserver = [&](const Canvas& frame, int) { drawn.push_back(frame); };
    AnimationPlan big = plan(2);
    big.width = 600;
    big.height = 400;
    ASSERT_TRUE(saveFrames(generator, big, frames, options));
    const test::DecodedGif gif = test::readGif(generator.animationPath());
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(gif.frames.size(), 2u);
    ASSERT_EQ(drawn.size(), 2u);
    const std::vector<test::ComposedFrame>& shown = gif.shown;
    for (std::size_t f = 0; f < 2; ++f) {
        int wrong = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 600; ++x) {
                // Exact equality is fair here because 200 colours fit the palette unquantised; a
                // wrong pixel points to the encoding.
                wrong += shown[f].at(x, y) != drawn[f].pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

TEST_F(AnimationSaveTest, UnwritableFolderIsAnError) {
    generator.setAnimationPath(dir.file("missing/anim.gif"));
    ColumnFrames frames;
    const Result<SaveSummary> result = saveFrames(generator, plan(2), frames);
    ASSERT_FALSE(result);
    // Comparing rfind at position 0 with 0 tests for a prefix, which leaves the system's reason
    // after the path free.
    EXPECT_EQ(result.message().rfind("Cannot open " + dir.file("missing/anim.gif"), 0), 0u)
        << result.message();
}

struct HugeCase {
    int width;
    int height;
    int frames;
    const char* words;
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << "{width " << c.width << ", height " << c.height << ", frames " << c.frames << ", words "
        << testing::PrintToString(c.words) << "}";
}

class HugeSaveTest : public AnimationSaveTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeSaveTest, IsRefusedBeforeDrawing) {
    ColumnFrames frames;
    AnimationPlan p;
    p.width = GetParam().width;
    p.height = GetParam().height;
    p.frameCount = GetParam().frames;
    // The plan's size is what gets checked; the generator itself stays at 8 x 4.
    const Result<SaveSummary> result = saveFrames(generator, p, frames);
    ASSERT_FALSE(result);
    EXPECT_NE(result.message().find(GetParam().words), std::string::npos) << result.message();
    EXPECT_EQ(frames.drawn, 0);
    EXPECT_EQ(dir.fileCount(), 0);
}

// Each case passes the checks before its own. 8000 x 8000 is exactly 64 million pixels, so the
// frame is allowed, but 63 of them make 4.032 billion. The largest int as a side or frame count
// also shows that the products do not overflow into an accepted size.
INSTANTIATE_TEST_SUITE_P(Sizes, HugeSaveTest,
                         ::testing::Values(HugeCase{16385, 5, 1, "16384 pixels a side"},
                                           HugeCase{5, 2147483647, 1, "16384 pixels a side"},
                                           HugeCase{16384, 16384, 1, "64 million pixels a frame"},
                                           HugeCase{8000, 8000, 63, "4 billion frame pixels"},
                                           HugeCase{16000, 4000, 2147483647, "too long"},
                                           HugeCase{0, 5, 1, "no pixels"}));

TEST_F(AnimationSaveTest, ImageMagickReadsTheAnimation) {
    ColumnFrames frames;
    ASSERT_TRUE(saveFrames(generator, plan(5, kGreen), frames));
    const std::string out = dir.file("identify.txt");
    // Needs ImageMagick's identify on the path. It prints one line per frame: number of frames,
    // canvas width and height, delay. Errors go to the same file so that a failure can show them.
    const std::string command = "identify -format '%n %W %H %T\\n' '" + generator.animationPath() +
                                "' > '" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(out);
    std::istringstream lines(readAll(out));
    int count = 0;
    std::string line;
    while (std::getline(lines, line)) {
        // The canvas size is printed, not the frame's own, so the narrower later frames also give
        // 8 4.
        EXPECT_EQ(line, "5 8 4 7");
        ++count;
    }
    EXPECT_EQ(count, 5);
}

}  // namespace
}  // namespace plaxon
