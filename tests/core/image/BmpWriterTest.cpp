/*
 * Encodes small indexed images with encodeBmp and checks the bytes at fixed offsets, first the
 * header fields and palette, then the pixel rows. A table of malformed images must each be refused
 * with an error. The last test sends an image through writeBmp to a temporary file and compares
 * what is read back with encodeBmp's own output, so the byte layout is spelled out only in the
 * encoder tests.
 */
#include "core/image/BmpWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/ClipSamples.h"

namespace plaxon {
namespace {

using testing_clips::read32;

// Low byte first, so the bytes 01 00 give 1; `at + 1` must lie inside the vector, as nothing
// checks it.
std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(BmpWriter, WritesOneBitRowsFromTheBottomPaddedToFourBytes) {
    // 10 × 2: a black pixel at the top left, a white top row otherwise; an all-black bottom row
    // but for its last pixel.
    BmpImage image{10, 2, std::vector<std::uint8_t>(20, 1), {kBlack, kWhite}};
    image.pixels[0] = 0;
    // Pixels are stored top row first, so elements 10 to 19 are the bottom row; the fill stops
    // before 19 and leaves that one white.
    std::fill(image.pixels.begin() + 10, image.pixels.begin() + 19, 0);
    Result<std::vector<std::uint8_t>> bytes = encodeBmp(image, 1);
    ASSERT_TRUE(bytes.isOk()) << bytes.message();
    const std::vector<std::uint8_t>& b = bytes.value();
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(read32(b, 2), b.size());
    EXPECT_EQ(read32(b, 10), 14U + 40U + 8U);  // pixels after the two palette entries
    EXPECT_EQ(read32(b, 18), 10U);
    EXPECT_EQ(read32(b, 22), 2U);
    EXPECT_EQ(read16(b, 28), 1);
    EXPECT_EQ(read32(b, 46), 2U);
    EXPECT_EQ(read32(b, 54), 0U);                               // black, as blue-green-red-zero
    EXPECT_EQ(read32(b, 58), 0x00FFFFFFU);                      // white
    // Ten pixels take two bytes, padded to four. The leftmost pixel is the highest bit, so x 9 is
    // bit 6 of the second byte: 0x40.
    const std::vector<std::uint8_t> rows = {0x00, 0x40, 0, 0,   // bottom row: only x 9 white
                                            0x7F, 0xC0, 0, 0};  // top row: only x 0 black
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 62, b.end()), rows);
}

TEST(BmpWriter, WritesEightBitPixelsWithTheirPalette) {
    const BmpImage image{3, 2, {0, 1, 2, 2, 1, 0}, {makeRgb(1, 2, 3), makeRgb(4, 5, 6), kWhite}};
    Result<std::vector<std::uint8_t>> bytes = encodeBmp(image, 8);
    ASSERT_TRUE(bytes.isOk()) << bytes.message();
    const std::vector<std::uint8_t>& b = bytes.value();
    EXPECT_EQ(read16(b, 28), 8);
    EXPECT_EQ(read32(b, 46), 3U);
    // Stored as 3, 2, 1, 0; read low byte first, that is 0x00010203.
    EXPECT_EQ(read32(b, 54), 0x00010203U);
    // Three index bytes and one of padding per row, bottom row first, starting at 54 + 3 * 4 = 66.
    const std::vector<std::uint8_t> rows = {2, 1, 0, 0, 0, 1, 2, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 66, b.end()), rows);
}

struct BadBitmap {
    const char* name;
    BmpImage image;
    int bits;
};

void PrintTo(const BadBitmap& c, std::ostream* os) {
    *os << c.name;
}

class BmpWriterRefuses : public testing::TestWithParam<BadBitmap> {};

// Only the failure is checked, not its message, so rewording an error does not break these cases.
TEST_P(BmpWriterRefuses, GivesAnError) {
    EXPECT_FALSE(encodeBmp(GetParam().image, GetParam().bits).isOk());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpWriterRefuses,
    testing::Values(BadBitmap{"FourBits", {1, 1, {0}, {kBlack}}, 4},
                    BadBitmap{"NoSize", {0, 1, {}, {kBlack}}, 8},
                    BadBitmap{"PixelsMissing", {2, 2, {0, 0, 0}, {kBlack}}, 8},
                    BadBitmap{"NoPalette", {1, 1, {0}, {}}, 8},
                    BadBitmap{"ThreeColoursInOneBit", {1, 1, {0}, {kBlack, kWhite, kBlack}}, 1},
                    BadBitmap{"IndexWithoutColour", {2, 1, {0, 2}, {kBlack, kWhite}}, 8}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BmpWriter, WritesTheFile) {
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / "plaxon-bmp-writer-test.bmp";
    ASSERT_TRUE(writeBmp(path.string(), {2, 2, {0, 1, 1, 0}, {kBlack, kWhite}}, 1).isOk());
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, encodeBmp({2, 2, {0, 1, 1, 0}, {kBlack, kWhite}}, 1).value());
    std::filesystem::remove(path);
    // The file was just removed, so the path used here as a folder does not exist.
    EXPECT_FALSE(writeBmp((path / "no-folder.bmp").string(), {1, 1, {0}, {kBlack}}, 1).isOk());
}

}  // namespace
}  // namespace plaxon
