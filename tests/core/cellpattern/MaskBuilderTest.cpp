/*
 * Builds masks with MaskBuilder and checks them against pictures worked out separately in plain
 * loops. A builder leaves its result in the generator it was given; writeCellPatternFile then
 * turns that mask into a GIF, which is decoded and compared pixel by pixel. In both the mask and
 * the file, index 0 marks pattern pixels and index 1 the rest. With the mask flag set the file
 * step writes nothing, and the mask cuts the animation frames instead.
 */
#include "core/cellpattern/MaskBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/anim/GeneratorBase.h"
#include "core/save/AnimationSave.h"
#include "core/save/CellPatternSave.h"
#include "tests/core/cellpattern/BoxCases.h"
#include "tests/support/GifReader.h"
#include "tests/support/PatternFiles.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::BoxCase;
using test::DecodedGif;
using test::decodeGif;
using test::kDefaultTable;
using test::TableShape;

// Differs from the mask's own black and white, so finding it in a file's palette shows that the
// save step put the cell colour there.
constexpr Rgb kRed = makeRgb(255, 0, 0);

// A generator holding the table's copies as the Cell Pattern command leaves them.
GeneratorBase generatorFor(const TableShape& t, const std::string& cellPath) {
    // The table's size is passed as the animation size too, so mask, file and frames all have the
    // same dimensions in these tests.
    GeneratorBase generator(t.width, t.height, t.width, t.height, t.border);
    generator.setCellColor(kRed);
    generator.setTableWidth(t.width);
    generator.setTableHeight(t.height);
    generator.setRows(t.rows);
    generator.setColumns(t.columns);
    generator.setBorder(t.border);
    generator.setCellPatternPath(cellPath);
    return generator;
}

// Which pixels of a table-sized picture are pattern pixels, row by row.
using PatternPixels = std::vector<std::vector<bool>>;

// Doubles as the full expectation for masks that must stay all white, and as the blank sheet the
// other expectations are drawn on.
PatternPixels noPattern(const TableShape& t) {
    return PatternPixels(static_cast<std::size_t>(t.height),
                         std::vector<bool>(static_cast<std::size_t>(t.width), false));
}

// Rectangles drawn in cell order: an outline `penWidth` wide running through the box's outer
// pixels (right and bottom excluded), the wider half outside, and a white interior that
// covers what earlier boxes drew.
PatternPixels expectedRectangles(const BoxCase& c) {
    PatternPixels pixels = noPattern(c.table);
    // A border of 0 still draws a line one pixel wide.
    const int pen = std::max(c.border, 1);
    // The two halves and the centre pixel add up to the pen: a width of 5 gives 2 + 1 + 2, a width
    // of 4 gives 2 + 1 + 1, with the extra pixel outside.
    const int outward = pen / 2;
    const int inward = (pen - 1) / 2;
    for (const std::vector<Rect>& row : c.boxes) {
        for (const Rect& box : row) {
            // Taking the smaller and larger edge lets a box with swapped sides, as a large margin
            // may produce, be drawn like a normal one. The far edges lose 1 because right and
            // bottom are exclusive.
            const int l = std::min(box.left, box.right);
            const int r = std::max(box.left, box.right) - 1;
            const int t = std::min(box.top, box.bottom);
            const int b = std::max(box.top, box.bottom) - 1;
            // Clamped to the picture, since the outer half of a pen may reach past the edge: a box
            // starting at 1 with a pen of 5 would begin at -1.
            for (int y = std::max(t - outward, 0); y <= std::min(b + outward, c.table.height - 1);
                 ++y) {
                for (int x = std::max(l - outward, 0);
                     x <= std::min(r + outward, c.table.width - 1); ++x) {
                    // Strict comparisons keep the pen's innermost pixel in the outline: with l = 3
                    // and inward = 2, x = 5 is still outline and x = 6 is interior.
                    const bool inner =
                        x > l + inward && x < r - inward && y > t + inward && y < b - inward;
                    // Assigns instead of only setting true, because a later box's interior must
                    // wipe out the part of an earlier outline it covers. Box order therefore
                    // matters.
                    pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = !inner;
                }
            }
        }
    }
    return pixels;
}

// The cell pattern file the save step writes of the mask: the table's size, entry 0 black and
// transparent, entry 1 the cell colour, and index 0 exactly on the expected pattern pixels.
void expectCellPatternFile(const GeneratorBase& generator, const PatternPixels& expected) {
    const std::string& path = generator.cellPatternPath();
    // A failed ASSERT leaves only this helper, not the test that called it, so callers make it
    // their last step.
    ASSERT_TRUE(writeCellPatternFile(generator).isOk());
    const std::optional<DecodedGif> gif = decodeGif(path);
    ASSERT_TRUE(gif.has_value()) << path;
    ASSERT_EQ(gif->frames.size(), 1u);
    // Both sizes must match before the loops run, as they use the GIF's dimensions to index the
    // expected rows.
    ASSERT_EQ(gif->height, static_cast<int>(expected.size()));
    ASSERT_EQ(gif->width, static_cast<int>(expected[0].size()));
    ASSERT_GE(gif->palette.size(), 2u);
    EXPECT_EQ(gif->palette[0], kBlack);
    EXPECT_EQ(gif->palette[1], kRed);
    EXPECT_EQ(gif->frames[0].transparent, 0);
    int wrong = 0;
    for (int y = 0; y < gif->height; ++y) {
        for (int x = 0; x < gif->width; ++x) {
            const int want =
                expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] ? 0 : 1;
            // The counter goes up for each wrong pixel, but only the first five are listed, so a
            // shifted outline does not flood the log. The total is reported after the loops.
            if (gif->index(0, x, y) != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") has index "
                              << gif->index(0, x, y) << ", expected " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ";
}

class RectangleMaskTest : public testing::TestWithParam<BoxCase> {
protected:
    test::TestDir folder;
};

TEST_P(RectangleMaskTest, FileHasPatternPixelsExactlyOnTheOutlines) {
    const BoxCase& c = GetParam();
    const std::string path = folder.file("t-cell.gif");
    GeneratorBase generator = generatorFor(c.table, path);
    // The builder may be a temporary, because the mask it makes is kept by the generator.
    ASSERT_TRUE(MaskBuilder(generator).buildRectangles(c.border, c.margin).isOk());
    expectCellPatternFile(generator, expectedRectangles(c));
}

INSTANTIATE_TEST_SUITE_P(Tables, RectangleMaskTest, testing::ValuesIn(test::boxCases()),
                         [](const testing::TestParamInfo<BoxCase>& param) {
                             return std::string(param.param.name);
                         });

class MaskTest : public testing::Test {
protected:
    std::string cellPath() const { return folder.file("t-cell.gif"); }

    test::TestDir folder;
};

// Neighbouring outlines overlap, and this pins down the width that remains. Each scan starts two
// pixels before the line and ends two after it, so a line too wide, too narrow or shifted fails.
// Row 50 and column 70 run through cell interiors, clear of the lines in the other direction.
TEST_F(MaskTest, DefaultRectangleOutlinesJoinIntoAGrid) {
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    ASSERT_TRUE(MaskBuilder(generator).buildRectangles(5, 0).isOk());
    ASSERT_TRUE(writeCellPatternFile(generator).isOk());
    const std::optional<DecodedGif> gif = decodeGif(cellPath());
    ASSERT_TRUE(gif.has_value());
    // Between columns 0 and 1 the later cell's interior leaves a line 5 pixels wide.
    for (int x = 144; x <= 152; ++x) {
        EXPECT_EQ(gif->index(0, x, 50), x >= 146 && x <= 150 ? 0 : 1) << "x " << x;
    }
    // Between the rows likewise.
    for (int y = 93; y <= 101; ++y) {
        EXPECT_EQ(gif->index(0, 70, y), y >= 95 && y <= 99 ? 0 : 1) << "y " << y;
    }
}

// Edge middles must be drawn while corners must not. Pixel (4, 4) lies one step in from the corner
// (3, 3), where a square outline with a pen of 5 would cover it; (147, 96) is its mirror image at
// the last box pixel (148, 97).
TEST_F(MaskTest, RoundedCornersShowTheCellColour) {
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    ASSERT_TRUE(MaskBuilder(generator).buildRoundRects(5, 50, 2).isOk());
    ASSERT_TRUE(writeCellPatternFile(generator).isOk());
    const std::optional<DecodedGif> gif = decodeGif(cellPath());
    ASSERT_TRUE(gif.has_value());
    // The first box runs from (3, 3) to (149, 98).
    EXPECT_EQ(gif->index(0, 76, 3), 0);    // middle of the top edge
    EXPECT_EQ(gif->index(0, 3, 50), 0);    // middle of the left edge
    EXPECT_EQ(gif->index(0, 148, 50), 0);  // middle of the right edge
    EXPECT_EQ(gif->index(0, 76, 97), 0);   // middle of the bottom edge
    EXPECT_EQ(gif->index(0, 4, 4), 1);     // cut off by the rounding
    EXPECT_EQ(gif->index(0, 147, 96), 1);
    EXPECT_EQ(gif->index(0, 76, 50), 1);  // inside
    EXPECT_EQ(gif->frames[0].transparent, 0);
}

TEST_F(MaskTest, RoundRectWithoutCornerIsTheRectangle) {
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    ASSERT_TRUE(MaskBuilder(generator).buildRoundRects(5, 0, 2).isOk());
    // The case is picked by its position in boxCases(), so reordering that list changes what this
    // test compares with.
    expectCellPatternFile(generator, expectedRectangles(test::boxCases()[1]));
}

struct OddMarginCase {
    const char* name;
    // Chooses the builder call; the rounded one is given a corner of 50.
    bool rounded;
    int margin;
};

void PrintTo(const OddMarginCase& c, std::ostream* os) {
    *os << c.name;
}

class OddNegativeMarginMaskTest : public testing::TestWithParam<OddMarginCase> {
protected:
    test::TestDir folder;
};

// An odd negative margin is not an error: the build succeeds and leaves a usable mask without a
// single pattern pixel, which can still be saved.
TEST_P(OddNegativeMarginMaskTest, LeavesTheMaskAllWhite) {
    const OddMarginCase& c = GetParam();
    const std::string path = folder.file("t-cell.gif");
    GeneratorBase generator = generatorFor(kDefaultTable, path);
    MaskBuilder builder(generator);
    ASSERT_TRUE((c.rounded ? builder.buildRoundRects(5, 50, c.margin)
                           : builder.buildRectangles(5, c.margin))
                    .isOk());
    expectCellPatternFile(generator, noPattern(kDefaultTable));
}

INSTANTIATE_TEST_SUITE_P(Margins, OddNegativeMarginMaskTest,
                         testing::Values(OddMarginCase{"RectangleMinusOne", false, -1},
                                         OddMarginCase{"RoundRectMinusThree", true, -3}),
                         [](const testing::TestParamInfo<OddMarginCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MaskTest, BitmapIsStretchedIntoEveryCell) {
    // Left half black: the pattern shows on the left half of each 148 × 97 placement.
    const std::string bmp = folder.file("Half.bmp");
    // Four source columns stretched over 148 pixels take 37 each, so the two black ones cover 74,
    // the width used in the loop below.
    test::writeOneBitBmp(bmp, 4, 2, [](int x, int) { return x < 2; });
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    MaskBuilder builder(generator);
    ASSERT_TRUE(builder.loadPatternBitmap(bmp).isOk());
    ASSERT_TRUE(builder.buildFromBitmap().isOk());

    PatternPixels expected = noPattern(kDefaultTable);
    // The placements touch without gaps: 2 + 97 = 99 downwards, and 2 + 148 = 150, then 298,
    // across. In the first cell, columns 2 to 75 are pattern and 76 to 149 are not.
    for (const int top : {2, 99}) {
        for (const int left : {2, 150, 298}) {
            for (int y = top; y < top + 97; ++y) {
                for (int x = left; x < left + 74; ++x) {
                    expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
                }
            }
        }
    }
    expectCellPatternFile(generator, expected);
}

TEST_F(MaskTest, UnreadableBitmapLeavesTheMaskAllWhite) {
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    MaskBuilder builder(generator);
    const std::string bmp = folder.file("Broken.bmp");
    test::writeOneBitBmp(bmp, 4, 2, [](int, int) { return true; });
    // The first load has to succeed, so that a bitmap is held when the second one fails. Otherwise
    // the check for an empty bitmap would pass without showing that a failed load drops the old
    // one.
    ASSERT_TRUE(builder.loadPatternBitmap(bmp).isOk());
    // Twenty bytes end just after the 14-byte BMP file header, inside the header that describes
    // the picture.
    std::filesystem::resize_file(bmp, 20);

    const Status loaded = builder.loadPatternBitmap(bmp);
    EXPECT_FALSE(loaded.isOk());
    EXPECT_NE(loaded.message().find(bmp), std::string::npos) << loaded.message();
    EXPECT_TRUE(generator.patternBitmap().empty());
    EXPECT_FALSE(builder.loadPatternBitmap(folder.file("Missing.bmp")).isOk());

    // Building without a bitmap succeeds and gives a blank mask; the failure is reported by the
    // load alone.
    ASSERT_TRUE(builder.buildFromBitmap().isOk());
    expectCellPatternFile(generator, noPattern(kDefaultTable));
}

TEST_F(MaskTest, UnwritableCellPatternFileIsReported) {
    GeneratorBase generator = generatorFor(kDefaultTable, folder.file("no/such/dir/t-cell.gif"));
    // Building touches no file, so it succeeds even though the folder is missing. The error comes
    // only from the write, and its message must name the file.
    ASSERT_TRUE(MaskBuilder(generator).buildRectangles(5, 0).isOk());
    ASSERT_NE(generator.maskSource(), nullptr);
    const Status written = writeCellPatternFile(generator);
    EXPECT_FALSE(written.isOk());
    EXPECT_NE(written.message().find("t-cell.gif"), std::string::npos) << written.message();
}

TEST_F(MaskTest, MaskSourceIsTheTableSizedOneBitMask) {
    GeneratorBase generator = generatorFor(kDefaultTable, cellPath());
    ASSERT_TRUE(MaskBuilder(generator).buildRectangles(5, 2).isOk());
    const Image* mask = generator.maskSource();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->width(), 450);
    EXPECT_EQ(mask->height(), 200);
    EXPECT_EQ(mask->bitsPerPixel(), 1);
    EXPECT_EQ(mask->transparentIndex(), 0);
    EXPECT_EQ(mask->palette()[0], kBlack);
    // Only the file carries the cell colour: a later cut of the frames reads the mask alike
    // whatever that colour is.
    EXPECT_EQ(mask->palette()[1], kWhite);
    // The box for a margin of 2 starts at (3, 3), so that pixel is on the outline and (76, 50) is
    // well inside the first cell.
    EXPECT_EQ(mask->index(3, 3), 0);
    EXPECT_EQ(mask->index(76, 50), 1);
}

// Every frame one flat colour, never black, so only cut pixels can be index 0.
class FlatFrames : public FrameSource {
public:
    void drawFrame(Canvas& canvas, int index) override {
        // The two frames differ in colour, so the second cannot be taken for an unchanged repeat
        // of the first.
        canvas.fill(index == 0 ? makeRgb(0, 128, 255) : makeRgb(255, 200, 0));
    }
};

TEST_F(MaskTest, WithTheMaskFlagTheFramesAreCutInsteadOfWritingAFile) {
    const TableShape table{60, 40, 4, 2, 2};
    GeneratorBase generator = generatorFor(table, cellPath());
    generator.setAnimationPath(folder.file("t.gif"));
    generator.setMaskFlag(true);
    ASSERT_TRUE(MaskBuilder(generator).buildRectangles(3, 4).isOk());
    // Reports success although it writes nothing, so a caller can run this step whatever the flag
    // says.
    ASSERT_TRUE(writeCellPatternFile(generator).isOk());
    EXPECT_FALSE(std::filesystem::exists(cellPath()));
    ASSERT_NE(generator.maskSource(), nullptr);

    AnimationPlan plan;
    plan.width = table.width;
    plan.height = table.height;
    plan.frameCount = 2;
    FlatFrames frames;
    // Kept in a local variable because writeAnimation receives a pointer to the image, which has
    // to stay alive during the call.
    const std::optional<Image> cut = generator.workingMask();
    ASSERT_TRUE(cut.has_value());
    ASSERT_TRUE(
        writeAnimation(generator.animationPath(), generator.output(), plan, frames, &*cut).isOk());

    const std::optional<DecodedGif> gif = decodeGif(folder.file("t.gif"));
    ASSERT_TRUE(gif.has_value());
    ASSERT_EQ(gif->frames.size(), 2u);
    const Image& mask = *generator.maskSource();
    EXPECT_EQ(gif->frames[0].transparent, 0);
    for (int f = 0; f < 2; ++f) {
        int wrong = 0;
        for (int y = 0; y < table.height; ++y) {
            for (int x = 0; x < table.width; ++x) {
                const bool pattern = mask.index(x, y) == 0;
                // Equality is the error here: a pattern pixel must be opaque and any other
                // transparent. This is the reverse of the cell pattern file, where the pattern
                // itself is the transparent part.
                if (gif->transparentAt(f, x, y) == pattern && ++wrong <= 5) {
                    ADD_FAILURE() << "frame " << f << " pixel (" << x << ", " << y << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The pattern is really there: outlines kept, cell interiors cut.
    EXPECT_EQ(mask.index(4, 4), 0);
    // Together with the pixel above, this rules out a mask of one single value, which the loops
    // would accept if the frames were wholly opaque or wholly cut.
    EXPECT_EQ(mask.index(15, 10), 1);
}

}  // namespace
}  // namespace plaxon
