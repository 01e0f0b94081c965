// Picture files the fuzzers found to trip the earlier decoder (stb_image), kept as they were
// found: the loaders read or refuse each cleanly.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/image/Image.h"
#include "tests/support/PictureWriters.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

std::string put(const test::TestDir& dir, const std::string& name,
                const std::vector<std::uint8_t>& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<std::uint8_t> text(const std::string& header) {
    return {header.begin(), header.end()};
}

// stb_image read 16-bit PNM samples in the wrong byte order, and converted them to three
// channels as if they had 8 bits, reading past its buffer. They are read big-endian and scaled.
TEST(HostilePictureTest, SixteenBitPnmPicturesAreReadBigEndian) {
    const test::TestDir dir;
    std::vector<std::uint8_t> pgm = text("P5\n2 2\n65535\n");
    pgm.insert(pgm.end(), {0xff, 0x00, 0x00, 0x00, 0x80, 0x00, 0x12, 0x34});
    const Result<Image> deep = Image::load(put(dir, "deep.pgm", pgm));
    ASSERT_TRUE(deep.isOk()) << deep.message();
    EXPECT_EQ(deep->color(0, 0), makeRgb(254, 254, 254));
    EXPECT_EQ(deep->color(1, 0), kBlack);
    EXPECT_EQ(deep->color(0, 1), makeRgb(128, 128, 128));
    EXPECT_EQ(deep->color(1, 1), makeRgb(18, 18, 18));
    const std::vector<std::uint8_t> found = {0x50, 0x35, 0x0a, 0x32, 0x20, 0x32, 0x0a, 0x32,
                                             0x35, 0x32, 0x35, 0x35, 0x0a, 0x00, 0xff};
    const Result<Image> cut = Image::load(put(dir, "short.pgm", found));
    ASSERT_FALSE(cut.isOk());
    EXPECT_NE(cut.message().find("truncated"), std::string::npos) << cut.message();
}

// stb_image read the header's numbers into an int without a bound.
TEST(HostilePictureTest, APnmHeaderNumberOfTenDigitsIsRefused) {
    const test::TestDir dir;
    const Result<Image> loaded =
        Image::load(put(dir, "wide.ppm", text("P6\n# width\n3333333333 2\n255\n")));
    ASSERT_FALSE(loaded.isOk());
    EXPECT_NE(loaded.message().find("its width is larger than"), std::string::npos)
        << loaded.message();
    EXPECT_TRUE(Image::load(put(dir, "fine.ppm", text("P5 #\n 1 #x\n1 255 A"))).isOk());
}

// A PNG whose first data chunk is empty: stb_image copies zero bytes from a null pointer.
TEST(HostilePictureTest, APngWithAnEmptyDataChunkIsReadOrRefusedQuietly) {
    const test::TestDir dir;
    const std::vector<std::uint8_t> found = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x53, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x01, 0x01, 0x0e, 0x5a, 0xc8, 0x49, 0x45, 0x04, 0x4d, 0xc1, 0xa8, 0x56, 0xff, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x00};
    const Result<Image> loaded = Image::load(put(dir, "empty-chunk.png", found));
    if (loaded) {
        EXPECT_EQ(loaded->width(), 2);
    } else {
        EXPECT_FALSE(loaded.message().empty());
    }
}

// A picture with an alpha channel keeps its colours; the alpha is dropped, even where it is 0.
TEST(HostilePictureTest, AnAlphaChannelIsDropped) {
    const test::TestDir dir;
    const test::PngPicture rgba{2, 1, 6, 8, false, {30, 20, 10, 0, 70, 60, 50, 255}, {}};
    const Result<Image> loaded = Image::load(put(dir, "alpha.png", test::encodePng(rgba)));
    ASSERT_TRUE(loaded.isOk()) << loaded.message();
    EXPECT_EQ(loaded->color(0, 0), makeRgb(30, 20, 10));
    EXPECT_EQ(loaded->color(1, 0), makeRgb(70, 60, 50));
}

}  // namespace
}  // namespace plaxon
