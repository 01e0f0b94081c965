/*
 * Builds images from small canvases or handwritten files, converts, mixes, saves or loads them,
 * and compares single pixels with known colours. Images of 1 and 8 bits are checked both by
 * palette index and by the colour that index gives, since a palette change alters the second but
 * not the first. The file tests work in a test directory of their own and cover round trips
 * through PPM and GIF as well as the error messages for files that cannot be opened, read or held.
 */
#include "core/image/Image.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/gif/StillGif.h"
#include "core/image/Canvas.h"
#include "core/image/Palette.h"
#include "core/image/PpmFile.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

constexpr Rgb kRed = makeRgb(255, 0, 0);
constexpr Rgb kGrey = makeRgb(100, 100, 100);
constexpr Rgb kLight = makeRgb(200, 200, 200);

// The temporary stream is closed at the end of the statement, so the bytes are on file before the
// caller loads them. Binary mode keeps line ends and zero bytes as given.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ImageTest, FromCanvasKeepsEveryPixel) {
    Canvas canvas(3, 2, kRed);
    canvas.setPixel(2, 1, kLight);
    const Image image = Image::fromCanvas(canvas);
    EXPECT_EQ(image.bitsPerPixel(), 24);
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.color(0, 0), kRed);
    EXPECT_EQ(image.color(2, 1), kLight);
    // x 3 is one past the last column: reading outside gives black rather than failing.
    EXPECT_EQ(image.color(3, 0), kBlack);
}

// The grey of 100 falls to index 0 and the one of 200 to index 1, so the threshold is pinned only
// to somewhere between them.
TEST(ImageTest, ReduceToOneBitPutsDarkAtZeroAndLightAtOne) {
    Canvas canvas(4, 1, kBlack);
    canvas.setPixel(1, 0, kGrey);
    canvas.setPixel(2, 0, kLight);
    canvas.setPixel(3, 0, kWhite);
    Image image = Image::fromCanvas(canvas);
    image.reduceTo1();
    EXPECT_EQ(image.bitsPerPixel(), 1);
    EXPECT_EQ(image.palette(), (std::vector<Rgb>{kBlack, kWhite}));
    EXPECT_EQ(image.index(0, 0), 0);
    EXPECT_EQ(image.index(1, 0), 0);
    EXPECT_EQ(image.index(2, 0), 1);
    EXPECT_EQ(image.index(3, 0), 1);
    // Only the palette entry changes; the pixels keep index 1 and so turn red.
    image.setPaletteColor(1, kRed);
    image.setPaletteColor(7, kRed);  // no such entry: ignored
    EXPECT_EQ(image.color(3, 0), kRed);
    // Going to 24 bits takes colours from the palette as it is now, so the light pixels come out
    // red, not white.
    image.raiseTo24();
    EXPECT_EQ(image.bitsPerPixel(), 24);
    EXPECT_EQ(image.color(2, 0), kRed);
    EXPECT_EQ(image.color(0, 0), kBlack);
}

TEST(ImageTest, ReduceToEightBitsKeepsFewColoursExactlyAndAvoidsIndexZero) {
    Canvas canvas(3, 1, kBlack);
    canvas.setPixel(1, 0, kRed);
    canvas.setPixel(2, 0, kGrey);
    // Three colours fit the palette exactly, so dithering has no error to spread and both passes
    // must give the same colours.
    for (bool dither : {false, true}) {
        Image image = Image::fromCanvas(canvas);
        image.reduceTo8(dither);
        EXPECT_EQ(image.bitsPerPixel(), 8);
        for (int x = 0; x < 3; ++x) {
            EXPECT_NE(image.index(x, 0), 0);
            EXPECT_EQ(image.color(x, 0), canvas.pixel(x, 0));
        }
    }
    Image image = Image::fromCanvas(canvas);
    image.reduceTo8(Palette({kWhite, kRed}), false);
    EXPECT_EQ(image.color(0, 0), kRed);  // nearest drawn colour, never the reserved black
    // By squared distance the grey is nearer to black (30000) than to red (44025) or white
    // (72075), so red here shows that black was passed over.
    EXPECT_EQ(image.color(2, 0), kRed);
}

TEST(ImageTest, MaskMixAlignsBottomLeftCornersAndMixesTheOverlapOnly) {
    Canvas frameCanvas(4, 3, kRed);
    Image frame = Image::fromCanvas(frameCanvas);
    // Reducing to 8 bits gives no pixel index 0, so each 0 found after the mix comes from the
    // mask.
    frame.reduceTo8(false);
    // A 2 × 4 mask: black on its left column.
    Canvas maskCanvas(2, 4, kWhite);
    for (int y = 0; y < 4; ++y) {
        maskCanvas.setPixel(0, y, kBlack);
    }
    // With bottoms aligned, mask row y + 1 meets frame row y. Were the tops aligned instead, this
    // black pixel would fall on frame pixel (1, 0), which must stay red.
    maskCanvas.setPixel(1, 0, kBlack);  // its top row lies above the frame
    Image mask = Image::fromCanvas(maskCanvas);
    mask.reduceTo1();
    frame.mixMask(mask);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(frame.index(0, y), 0) << y;
        EXPECT_EQ(frame.color(1, y), kRed) << y;
        EXPECT_EQ(frame.color(3, y), kRed) << y;
    }
}

TEST(ImageTest, XorMixWithOffsetPutsTopRowsTogether) {
    // As the picture animation builds its frame mask: a white 3 × 4 frame, a 2 × 2 mask whose
    // top row is white, offset by (mask height - frame height).
    Image frame = Image::fromCanvas(Canvas(3, 4, kWhite));
    Canvas maskCanvas(2, 2, kBlack);
    maskCanvas.setPixel(0, 0, kWhite);
    Image mask = Image::fromCanvas(maskCanvas);
    mask.reduceTo1();
    // The offset is 2 - 4 = -2 rows, which brings mask row 0 onto frame row 0; the frame's lower
    // two rows then have no mask over them.
    frame.mixXor(mask, 0, 2 - 4);
    EXPECT_EQ(frame.color(0, 0), kBlack);  // white ^ white
    EXPECT_EQ(frame.color(1, 0), kWhite);  // white ^ black
    EXPECT_EQ(frame.color(0, 1), kWhite);
    EXPECT_EQ(frame.color(2, 0), kWhite);  // beyond the mask
    EXPECT_EQ(frame.color(0, 3), kWhite);
}

TEST(ImageTest, LoadsPictureFiles) {
    test::TestDir dir;
    const std::string path = dir.file("two.ppm");
    // The pixel bytes are appended one by one because a literal holding '\0' would be cut off at
    // the first zero when turned into a string.
    writeFile(path, std::string("P6\n2 1\n255\n") + '\xff' + '\0' + '\0' + '\0' + '\0' + '\xff');
    Result<Image> image = Image::load(path);
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->color(0, 0), kRed);
    EXPECT_EQ(image->color(1, 0), makeRgb(0, 0, 255));
}

TEST(ImageTest, ReadsBackDumpedFrames) {
    test::TestDir dir;
    Canvas canvas(3, 2, kRed);
    canvas.setPixel(2, 1, kGrey);
    ASSERT_TRUE(writePpm(canvas, dir.file("frame.ppm")));
    Result<Image> image = Image::load(dir.file("frame.ppm"));
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->color(0, 0), kRed);
    EXPECT_EQ(image->color(2, 1), kGrey);
}

// Two colours fit a GIF palette without loss, so the pixels must come back exactly.
TEST(ImageTest, ReadsBackItsOwnGif) {
    test::TestDir dir;
    Canvas canvas(3, 2, kRed);
    canvas.setPixel(1, 1, kWhite);
    const std::string path = dir.file("a.gif");
    ASSERT_TRUE(saveStillGif(Image::fromCanvas(canvas), path));
    Result<Image> image = Image::load(path);
    ASSERT_TRUE(image) << image.message();
    EXPECT_EQ(image->color(0, 0), kRed);
    EXPECT_EQ(image->color(1, 1), kWhite);
}

TEST(ImageTest, UnreadablePicturesAreClearErrors) {
    test::TestDir dir;
    EXPECT_EQ(Image::load(dir.file("missing.png")).message(),
              "Cannot open " + dir.file("missing.png") + ": No such file or directory");
    writeFile(dir.file("junk.png"), "this is no picture");
    const Result<Image> junk = Image::load(dir.file("junk.png"));
    ASSERT_FALSE(junk);
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
    // decoder's own reason open.
    EXPECT_EQ(junk.message().rfind("Cannot read " + dir.file("junk.png"), 0), 0u) << junk.message();
    // The header alone is enough to refuse a picture too large to hold.
    writeFile(dir.file("wide.ppm"), "P6\n20000 10\n255\n");
    const Result<Image> wide = Image::load(dir.file("wide.ppm"));
    ASSERT_FALSE(wide);
    EXPECT_NE(wide.message().find("too large"), std::string::npos) << wide.message();
    // Each side is shorter than the 20000 refused above, but together they make 256 million
    // pixels.
    writeFile(dir.file("big.ppm"), "P6\n16000 16000\n255\n");
    const Result<Image> big = Image::load(dir.file("big.ppm"));
    ASSERT_FALSE(big);
    EXPECT_NE(big.message().find("too large"), std::string::npos) << big.message();
}

TEST(ImageTest, SavesOneImageGifWithTransparency) {
    test::TestDir dir;
    Canvas canvas(4, 2, kWhite);
    canvas.setPixel(1, 0, kBlack);
    Image mask = Image::fromCanvas(canvas);
    mask.reduceTo1();
    // Index 0 holds the black pixel after the reduction and becomes the transparent one;
    // recolouring entry 1 turns the rest red without touching the indices.
    mask.setTransparentIndex(0);
    mask.setPaletteColor(1, kRed);
    const std::string path = dir.file("cell.gif");
    ASSERT_TRUE(saveStillGif(mask, path));
    const test::DecodedGif gif = test::readGif(path);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.header, "GIF89a");
    EXPECT_EQ(gif.width, 4);
    EXPECT_EQ(gif.height, 2);
    EXPECT_EQ(gif.palette, (std::vector<Rgb>{kBlack, kRed}));
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0].transparent, 0);
    EXPECT_EQ(gif.frames[0].index(1, 0), 0);
    EXPECT_EQ(gif.frames[0].index(0, 0), 1);
    EXPECT_FALSE(gif.loops);
    // The GIF must be the only file in the folder, so saving may leave no temporary file behind.
    EXPECT_EQ(dir.fileCount(), 1);
}

// The folder "no" is never created, so opening the file fails and the error must reach the caller
// with the full path in it.
TEST(ImageTest, SaveToMissingFolderFails) {
    test::TestDir dir;
    const Status s = saveStillGif(Image::fromCanvas(Canvas(2, 2)), dir.file("no/such.gif"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.message().rfind("Cannot open " + dir.file("no/such.gif"), 0), 0u) << s.message();
}

}  // namespace
}  // namespace plaxon
