/*
 * Saves scrolling GIFs made from small pictures and checks their size, pixels and transparency,
 * along with the ways a save can fail. writePicture makes a picture whose colours depend only on
 * position, generatorFor hands it to a generator, saveAnimation runs the job and decodeGif reads
 * the written file back. Since pictureColor can be evaluated for any coordinate, a test can
 * predict each pixel of a decoded frame. The failure tests look at what must survive: the
 * generator's size, or the file already at the target path. All files share one temporary folder,
 * so each test needs names of its own.
 */
#include "core/anim/picture/DynamicPictureGen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/anim/ScrollingFrames.h"
#include "core/image/Canvas.h"
#include "core/save/AnimationSave.h"
#include "tests/support/GifReader.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::DecodedGif;
using test::decodeGif;
using test::readFile;

std::string tempPath(const std::string& name) {
    return (std::filesystem::path(testing::TempDir()) / ("picture-" + name)).string();
}

// 8 × 8 blocks of distinct colours, none of them black.
Rgb pictureColor(int x, int y) {
    // Each channel rises by 32 per block: x from 0 to 7 gives 16, x from 56 to 63 gives 240. From
    // x = 64 the cast wraps, as 272 becomes 16, so a wider picture repeats its colours. The 64
    // colours of a 64 × 64 picture fit a GIF palette of 256, which lets the tests compare colours
    // exactly.
    return makeRgb(static_cast<std::uint8_t>(32 * (x / 8) + 16),
                   static_cast<std::uint8_t>(32 * (y / 8) + 16), 128);
}

// A binary PPM, which the image layer reads like any other picture.
std::string writePicture(const std::string& name, int width, int height) {
    const std::string path = tempPath(name + ".ppm");
    // Binary mode stops any newline translation: the pixel bytes must begin right after the single
    // newline that ends the header, three per pixel, row by row from the top.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pictureColor(x, y);
            out.put(static_cast<char>(redOf(c)));
            out.put(static_cast<char>(greenOf(c)));
            out.put(static_cast<char>(blueOf(c)));
        }
    }
    return path;
}

DynamicPictureGen generatorFor(const std::string& name) {
    DynamicPictureGen gen;
    gen.setAnimationPath(tempPath(name + ".gif"));
    gen.setPictureFileName(writePicture(name, 64, 64));
    gen.setOutput({AnimationFormat::Gif, false, std::nullopt});
    return gen;
}

// A picture's header alone decides whether the animation it would make is within the limits:
// a header declaring 9000 x 7000 pixels, with none of them in the file, is refused for the
// animation's length, not read until it turns out cut short.
TEST(DynamicPictureGenTest, AHugeDeclaredSizeIsRefusedFromTheHeader) {
    const std::string path = tempPath("header-only.ppm");
    // The temporary stream closes at the end of this statement, so the header is on disk before
    // the generator looks at it.
    std::ofstream(path, std::ios::binary) << "P6\n9000 7000\n255\n";
    DynamicPictureGen gen = generatorFor("declared");
    gen.setPictureFileName(path);
    gen.setSpeed(1);
    const auto job = gen.prepareAnimation({});
    ASSERT_FALSE(job.isOk());
    EXPECT_EQ(job.kind(), ErrorKind::Request);
    EXPECT_EQ(job.message().rfind("The animation is too long", 0), 0u) << job.message();
    // A refused job leaves the size at its default instead of enlarging it to the picture.
    EXPECT_EQ(gen.width(), 200);
}

TEST(DynamicPictureGenTest, TilesFillAnEnlargedCanvasAndSlideInA64FrameLoop) {
    DynamicPictureGen gen = generatorFor("loop");
    const auto saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(gen.width(), 256);
    EXPECT_EQ(gen.height(), 256);
    const auto gif = decodeGif(gen.animationPath());
    ASSERT_TRUE(gif.has_value());
    ASSERT_EQ(gif->frames.size(), 64u);
    EXPECT_EQ(gif->comments, std::vector<std::string>{"Plaxon"});

    // The last two arguments have to match the settings the generator holds, which this test
    // leaves at their defaults.
    const ScrollPlan scroll = computeScrollPlan(256, 256, 315, 30);
    for (int f = 0; f < 64; ++f) {
        const int p = scroll.shiftRight(f) % 256;
        const int o = scroll.shiftDown(f) % 256;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // What starts at x appears p pixels further on, wrapped at the canvas edge. With p
                // = 8, the pixel from x = 250 shows up at 258 % 256 = 2 and has the colour of
                // picture column 250 % 64 = 58. The wrap leaves no seam because 256 is a whole
                // number of 64-pixel tiles.
                ASSERT_EQ(gif->color(f, (x + p) % 256, (y + o) % 256), pictureColor(x % 64, y % 64))
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

// The first save stores 256 back into the generator. That is already four whole tiles, and a
// request that is an exact multiple still gains one, so the second save yields 5 * 64 = 320.
TEST(DynamicPictureGenTest, SecondSaveAddsATileEachWay) {
    DynamicPictureGen gen = generatorFor("twice");
    ASSERT_TRUE(saveAnimation(gen).isOk());
    ASSERT_TRUE(saveAnimation(gen).isOk());
    EXPECT_EQ(gen.width(), 320);
    EXPECT_EQ(gen.height(), 320);
}

// The requested 50 × 50 is smaller than the picture on both sides, so one tile of 90 × 70 sets the
// size.
TEST(DynamicPictureGenTest, LargerPictureIsShownOnceUncut) {
    DynamicPictureGen gen;
    gen.setAnimationPath(tempPath("large.gif"));
    gen.setPictureFileName(writePicture("large", 90, 70));
    gen.setWidth(50);
    gen.setHeight(50);
    const auto saved = saveAnimation(gen);
    ASSERT_TRUE(saved.isOk()) << saved.message();
    EXPECT_EQ(saved->width, 90);
    EXPECT_EQ(saved->height, 70);
}

// A stop request reaches the picture's decode: the save fails and writes nothing.
TEST(DynamicPictureGenTest, AStopRequestStopsThePicturesDecode) {
    DynamicPictureGen gen = generatorFor("stopped");
    {
        std::ofstream out(gen.animationPath(), std::ios::binary);
        out << "previous animation";
    }
    SaveOptions options;
    int asked = 0;
    // The first call answers true and the second false. The count of exactly 2 checked below also
    // shows that nobody asks again after a refusal.
    options.keepGoing = [&] { return ++asked < 2; };
    const auto saved = saveAnimation(gen, options);
    ASSERT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find("stopped"), std::string::npos) << saved.message();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(readFile(gen.animationPath()), "previous animation");
}

class UnloadablePictureTest : public testing::TestWithParam<const char*> {};

TEST_P(UnloadablePictureTest, WritesNothingAndNamesTheFile) {
    const std::string animation = tempPath(std::string("old-") + GetParam() + ".gif");
    {
        std::ofstream out(animation, std::ios::binary);
        out << "previous animation";
    }
    const std::string picture = tempPath(GetParam());
    // Only this case gets a file; the other name stays absent, so opening it fails.
    if (std::string(GetParam()) == "not-a-picture.txt") {
        std::ofstream out(picture);
        out << "plain text";
    }
    DynamicPictureGen gen;
    gen.setAnimationPath(animation);
    gen.setPictureFileName(picture);
    const auto saved = saveAnimation(gen);
    ASSERT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find(picture), std::string::npos) << saved.message();
    EXPECT_EQ(readFile(animation), "previous animation");
    EXPECT_EQ(gen.width(), 200);
    EXPECT_EQ(gen.height(), 200);
}

INSTANTIATE_TEST_SUITE_P(Files, UnloadablePictureTest,
                         testing::Values("missing.png", "not-a-picture.txt"));

// A 100 × 100 table whose cell pattern is the square from 10 to 49: inside the table only the
// pattern keeps the picture; beyond the table the frames stay whole.
TEST(DynamicPictureGenTest, FrameMaskSitsAtTheTopLeftAndKeepsTheRestOpaque) {
    // The rectangle's right and bottom edges are exclusive: 10 to 50 covers the pixels 10 to 49,
    // as the onPattern test below assumes.
    Canvas pattern(100, 100, kWhite);
    pattern.fillRect({10, 10, 50, 50}, kBlack);
    Image mask = Image::fromCanvas(pattern);
    mask.reduceTo1();
    mask.setTransparentIndex(0);

    DynamicPictureGen gen = generatorFor("masked");
    gen.setTableWidth(100);
    gen.setTableHeight(100);
    gen.setMaskSource(mask);
    gen.setMaskFlag(true);
    ASSERT_TRUE(saveAnimation(gen).isOk());
    const auto gif = decodeGif(gen.animationPath());
    ASSERT_TRUE(gif.has_value());
    ASSERT_EQ(gif->frames.size(), 64u);
    // The first, an intermediate and the last frame: the mask has to stay in place while the
    // picture slides beneath it.
    for (int f : {0, 17, 63}) {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const bool inTable = x < 100 && y < 100;
                const bool onPattern = x >= 10 && x < 50 && y >= 10 && y < 50;
                // Pixel (5, 5) is in the table but off the pattern, so it is transparent; (30, 30)
                // is on the pattern and (150, 5) is beyond the table, so both are opaque.
                ASSERT_EQ(gif->transparentAt(f, x, y), inTable && !onPattern)
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace plaxon
