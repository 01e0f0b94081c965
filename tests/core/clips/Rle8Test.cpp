#include "core/clips/Rle8.h"

#include <gtest/gtest.h>

#include <random>

namespace plaxon {
namespace {

std::vector<std::uint8_t> decoded(const std::vector<std::uint8_t>& data, int width, int height,
                                  std::uint8_t background = 9) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), background);
    EXPECT_TRUE(decodeRle8(data, width, height, pixels).isOk());
    return pixels;
}

TEST(Rle8, CodesRowsFromTheBottomWithRunsAndLiteralBlocks) {
    // Top row: one run of 7s; bottom row: three differing pixels, then a run of 5s.
    const std::vector<std::uint8_t> pixels = {7, 7, 7, 7, 7, 7, 1, 2, 3, 5, 5, 5};
    const std::vector<std::uint8_t> expected = {
        0, 3, 1, 2, 3, 0, 3, 5, 0, 0,  // bottom row (block padded to even), end of line
        6, 7, 0, 1};                   // top row, end of picture
    EXPECT_EQ(encodeRle8(pixels, 6, 2), expected);
}

TEST(Rle8, RoundTripsRowsLongerThanOneRunOrBlock) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> pixels(600 * 3);
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        // Long runs in the first row, noise in the second, short runs in the third.
        pixels[k] = static_cast<std::uint8_t>(k < 600 ? 4 : k < 1200 ? random() : (k / 2) % 3);
    }
    EXPECT_EQ(decoded(encodeRle8(pixels, 600, 3), 600, 3), pixels);
}

TEST(Rle8, SkipsLeaveThePreviousPixels) {
    // Skip 1 right and 1 up from the bottom left, then draw two 3s; end of picture.
    const std::vector<std::uint8_t> data = {0, 2, 1, 1, 2, 3, 0, 1};
    EXPECT_EQ(decoded(data, 3, 2), (std::vector<std::uint8_t>{9, 3, 3, 9, 9, 9}));
}

TEST(Rle8, DataEndingAfterAWholeCodeKeepsWhatWasDrawn) {
    EXPECT_EQ(decoded({3, 1}, 3, 1), (std::vector<std::uint8_t>{1, 1, 1}));
}

struct BadData {
    const char* name;
    std::vector<std::uint8_t> data;
};

void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.name;
}

class Rle8Damaged : public testing::TestWithParam<BadData> {};

TEST_P(Rle8Damaged, GivesAnError) {
    std::vector<std::uint8_t> pixels(4 * 2, 0);
    EXPECT_FALSE(decodeRle8(GetParam().data, 4, 2, pixels).isOk());
}

INSTANTIATE_TEST_SUITE_P(Cases, Rle8Damaged,
                         testing::Values(BadData{"RunPastTheRow", {5, 1}},
                                         BadData{"BlockPastTheRow", {0, 5, 1, 2, 3, 4, 5, 0}},
                                         BadData{"BlockCutOff", {0, 4, 1, 2}},
                                         BadData{"LoneByte", {2, 1, 7}},
                                         BadData{"SkipCutOff", {0, 2, 1}},
                                         BadData{"SkipPastTheRight", {0, 2, 5, 0}},
                                         BadData{"SkipPastTheTop", {0, 2, 0, 3}},
                                         BadData{"DrawingAboveTheTop", {0, 0, 0, 0, 1, 1}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Rle8, AnyBytesDecodeSafely) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> data(random() % 64);
        for (auto& byte : data) {
            // Mostly small values, so that codes, skips and blocks all come up.
            byte = static_cast<std::uint8_t>(random() % 2 == 0 ? random() % 4 : random());
        }
        std::vector<std::uint8_t> pixels(5 * 4, 0);
        (void)decodeRle8(data, 5, 4, pixels);
        ASSERT_EQ(pixels.size(), 20U);
    }
}

}  // namespace
}  // namespace plaxon
