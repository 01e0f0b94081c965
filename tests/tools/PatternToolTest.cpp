/*
 * Runs the pattern tool once for the suite as a separate process, then reads back the bitmaps it
 * wrote and checks their size, depth and chosen pixels. The header fields and pixel bits are
 * picked straight out of the file's bytes. The tests only read the shared folder, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/ClipSamples.h"

namespace plaxon {
namespace {

using testing_clips::read32;

// A 1-bit bitmap as the pattern tool writes it: rows from the bottom, palette black, white.
struct OneBitBitmap {
    std::vector<std::uint8_t> bytes;

    int width() const { return static_cast<int>(read32(bytes, 18)); }
    int height() const { return static_cast<int>(read32(bytes, 22)); }
    int bits() const { return bytes[28]; }
    bool black(int x, int y) const {
        // BMP rows are padded to a multiple of 4 bytes: 128 pixels take 16 bytes, and 224 pixels
        // take (224 + 31) / 32 * 4 = 28.
        const std::size_t stride = (static_cast<std::size_t>(width()) + 31) / 32 * 4;
        // y counts from the top but the bottom row is stored first: at height 158, y = 0 is stored
        // row 157.
        const std::size_t row = static_cast<std::size_t>(height() - 1 - y);
        const std::uint8_t byte =
            bytes[read32(bytes, 10) + row * stride + static_cast<std::size_t>(x) / 8];
        // The leftmost pixel is the highest bit: x = 10 is in byte 1 under the mask 0x80 >> 2 =
        // 0x20. A clear bit is palette index 0, black.
        return (byte & (0x80 >> (x % 8))) == 0;
    }
    int blackCount() const {
        int count = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                count += black(x, y) ? 1 : 0;
            }
        }
        return count;
    }
};

OneBitBitmap load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>())};
}

class PatternTool : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A folder of its own: ctest may run the tests of this suite side by side.
        std::string name = testing::TempDir() + "plaxon-patterns-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        // The quotes keep a path with spaces together as one argument.
        const std::string command = std::string("\"") + PLAXON_MAKE_PATTERNS_PATH + "\" \"" +
                                    (folder_ / "CellPattern").string() + "\" \"" +
                                    (folder_ / "previews").string() + "\"";
        // The tool exits with 1 when a bitmap could not be saved, which stops the suite here.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    static inline std::filesystem::path folder_;
};

TEST_F(PatternTool, DrawsBlackShapesOnWhiteForEveryPattern) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "CellPattern")) {
        names.insert(entry.path().filename().string());
        const OneBitBitmap bitmap = load(entry.path());
        EXPECT_EQ(bitmap.bits(), 1);
        EXPECT_EQ(bitmap.width(), 128);
        EXPECT_EQ(bitmap.height(), 128);
        EXPECT_FALSE(bitmap.black(0, 0)) << entry.path();  // white around the shape
        const int black = bitmap.blackCount();
        // Between 3276 and 13107 of the 16384 pixels must be black, which rules out an empty or a
        // filled picture.
        EXPECT_GT(black, 128 * 128 / 5) << entry.path();
        EXPECT_LT(black, 128 * 128 * 4 / 5) << entry.path();
    }
    const std::set<std::string> expected = {"Circle.bmp", "Cross.bmp", "Diamond.bmp", "Dots.bmp",
                                            "Heart.bmp",  "Ring.bmp",  "Star.bmp"};
    EXPECT_EQ(names, expected);
}

TEST_F(PatternTool, DrawsTheRectanglePreviewOutlineFourPixelsWide) {
    const OneBitBitmap preview = load(folder_ / "previews" / "rectangle.bmp");
    ASSERT_EQ(preview.width(), 224);
    ASSERT_EQ(preview.height(), 158);
    EXPECT_EQ(preview.bits(), 1);
    // The outline's outer edge starts at x = 4 and is 4 pixels thick, so columns 4 to 7 are black
    // and both neighbours are white.
    EXPECT_FALSE(preview.black(3, 80));
    EXPECT_TRUE(preview.black(4, 80));
    EXPECT_TRUE(preview.black(7, 80));
    EXPECT_FALSE(preview.black(8, 80));
    // The right and bottom edges, 218 and 152, are exclusive, so this is the last black pixel in
    // the corner.
    EXPECT_TRUE(preview.black(217, 151));
    EXPECT_FALSE(preview.black(218, 152));
    EXPECT_TRUE(preview.black(100, 4));
    EXPECT_FALSE(preview.black(100, 3));
    EXPECT_FALSE(preview.black(112, 80));
}

TEST_F(PatternTool, DrawsTheRoundedRectanglePreviewWithRoundCorners) {
    const OneBitBitmap preview = load(folder_ / "previews" / "rounded-rectangle.bmp");
    ASSERT_EQ(preview.width(), 224);
    ASSERT_EQ(preview.height(), 158);
    EXPECT_TRUE(preview.black(2, 78));     // left side
    EXPECT_TRUE(preview.black(220, 78));   // right side
    EXPECT_TRUE(preview.black(111, 3));    // top
    EXPECT_TRUE(preview.black(111, 152));  // bottom
    EXPECT_FALSE(preview.black(1, 78));
    EXPECT_FALSE(preview.black(111, 153));
    // The corner arc has radius 40 around (42, 43). The middle of this pixel, (4.5, 5.5), is about
    // 53 away, so it lies outside.
    EXPECT_FALSE(preview.black(4, 5));  // the corner is cut away
    EXPECT_FALSE(preview.black(111, 78));
}

}  // namespace
}  // namespace plaxon
