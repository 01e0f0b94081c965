#include "core/gif/LzwEncoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace plaxon {
namespace {

int collect(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// giflib's own compression of one image: its sub-blocks after the code size byte, without
// the empty block that ends them.
std::vector<std::uint8_t> giflibBlocks(std::vector<std::uint8_t> indices, int width, int bits) {
    std::vector<std::uint8_t> file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, collect, &error);
    EXPECT_NE(gif, nullptr);
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    const int height = static_cast<int>(indices.size()) / width;
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, bits, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
    const std::size_t start = file.size();
    EXPECT_EQ(EGifPutLine(gif, indices.data(), static_cast<int>(indices.size())), GIF_OK);
    std::vector<std::uint8_t> blocks(file.begin() + static_cast<long>(start), file.end() - 1);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return blocks;
}

struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

int readMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* memory = static_cast<Memory*>(gif->UserData);
    const std::size_t n =
        std::min(static_cast<std::size_t>(length), memory->bytes->size() - memory->at);
    std::copy_n(memory->bytes->data() + memory->at, n, out);
    memory->at += n;
    return static_cast<int>(n);
}

// The indices giflib decodes from our sub-blocks, in a one-image GIF around them.
std::vector<std::uint8_t> giflibDecoded(const std::vector<std::uint8_t>& blocks, int width,
                                        int height, int bits) {
    std::vector<std::uint8_t> file;
    int error = 0;
    GifFileType* out = EGifOpen(&file, collect, &error);
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    EXPECT_EQ(EGifPutScreenDesc(out, width, height, bits, 0, map), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(out, 0, 0, width, height, false, nullptr), GIF_OK);
    for (std::size_t at = 0; at < blocks.size(); at += std::size_t{blocks[at]} + 1) {
        EXPECT_EQ(EGifPutCodeNext(out, blocks.data() + at), GIF_OK);
    }
    EXPECT_EQ(EGifPutCodeNext(out, nullptr), GIF_OK);
    EGifCloseFile(out, &error);
    GifFreeMapObject(map);

    Memory memory{&file};
    GifFileType* in = DGifOpen(&memory, readMemory, &error);
    EXPECT_NE(in, nullptr);
    std::vector<std::uint8_t> indices;
    if (in != nullptr && DGifSlurp(in) == GIF_OK && in->ImageCount == 1) {
        const GifByteType* raster = in->SavedImages[0].RasterBits;
        indices.assign(raster, raster + static_cast<std::ptrdiff_t>(width) * height);
    }
    DGifCloseFile(in, &error);
    return indices;
}

// How the indices of a test image are laid out.
enum class Layout {
    Runs,        // runs of runLength equal indices in random colours
    RandomRuns,  // runs of 1 to runLength equal indices in random colours
    Stripes,     // diagonal stripes runLength wide: each row repeats the one above, shifted
};

struct LzwCase {
    const char* name;
    int bits;  // of the colour table
    int width;
    int height;
    int colors;  // indices drawn from 0 to colors - 1
    int runLength;
    Layout layout = Layout::Runs;
    bool junk = false;  // random bits above `bits`, which the encoders ignore
};

void PrintTo(const LzwCase& c, std::ostream* os) {
    *os << c.name;
}

// The image of a case, the same for the same seed.
std::vector<std::uint8_t> testImage(const LzwCase& c, unsigned seed) {
    std::mt19937 random(seed);
    const auto width = static_cast<std::size_t>(c.width);
    const auto colors = static_cast<unsigned>(c.colors);
    const auto runLength = static_cast<unsigned>(c.runLength);
    std::vector<std::uint8_t> indices(width * static_cast<std::size_t>(c.height));
    unsigned index = 0;
    unsigned left = 0;  // of the current run
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (c.layout == Layout::Stripes) {
            index = static_cast<unsigned>((i % width + 3 * (i / width)) / runLength % colors);
        } else {
            if (left == 0) {
                index = static_cast<unsigned>(random()) % colors;
                left = c.layout == Layout::Runs ? runLength
                                                : 1 + static_cast<unsigned>(random()) % runLength;
            }
            --left;
        }
        const unsigned junk = c.junk ? static_cast<unsigned>(random()) << c.bits : 0;
        indices[i] = static_cast<std::uint8_t>(index | junk);
    }
    return indices;
}

// The indices as a decoder gives them back: without the bits above `bits`.
std::vector<std::uint8_t> withoutJunk(std::vector<std::uint8_t> indices, int bits) {
    for (std::uint8_t& index : indices) {
        index = static_cast<std::uint8_t>(index & ((1U << bits) - 1));
    }
    return indices;
}

class LzwEncoderTest : public testing::TestWithParam<LzwCase> {};

// Byte for byte what giflib writes, so the frames decode exactly as before; the large cases
// fill the string table several times over.
TEST_P(LzwEncoderTest, WritesTheSameBlocksAsGiflib) {
    const LzwCase& c = GetParam();
    const std::vector<std::uint8_t> indices = testImage(c, 7);
    const int codeSize = std::max(c.bits, 2);
    LzwEncoder encoder;
    const std::vector<std::uint8_t> expected = giflibBlocks(indices, c.width, c.bits);
    EXPECT_EQ(encoder.encode(indices.data(), indices.size(), codeSize), expected);
    // The encoder is reused frame after frame: a second frame starts from a clean table.
    EXPECT_EQ(encoder.encode(indices.data(), indices.size(), codeSize), expected);
}

// Keeping the full table decodes to the same indices in giflib, whether the image repeats
// (smaller than clearing at once) or not.
TEST_P(LzwEncoderTest, ADeferredClearDecodesToTheSameIndices) {
    const LzwCase& c = GetParam();
    const std::vector<std::uint8_t> indices = testImage(c, 11);
    const int codeSize = std::max(c.bits, 2);
    LzwEncoder encoder;
    const std::vector<std::uint8_t> deferred =
        encoder.encode(indices.data(), indices.size(), codeSize, LzwClear::Deferred);
    EXPECT_EQ(giflibDecoded(deferred, c.width, c.height, c.bits), withoutJunk(indices, c.bits));
    const bool filled = encoder.tableFills() > 0;
    EXPECT_EQ(encoder.encode(indices.data(), indices.size(), codeSize) == deferred, !filled);
}

// Stripes repeating along the rows fill the table early; kept, it covers the rest.
TEST(LzwDeferredClearTest, IsSmallerOnRepetitiveImages) {
    const int width = 600;
    const int height = 400;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            indices[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>((x + 3 * y) / 5 % 200);
        }
    }
    LzwEncoder encoder;
    const std::vector<std::uint8_t> whenFull = encoder.encode(indices.data(), indices.size(), 8);
    ASSERT_GT(encoder.tableFills(), 0);
    const std::vector<std::uint8_t> deferred =
        encoder.encode(indices.data(), indices.size(), 8, LzwClear::Deferred);
    EXPECT_LT(deferred.size(), whenFull.size());
    EXPECT_EQ(giflibDecoded(deferred, width, height, 8), indices);
}

// One encoder goes through frames of every code size, cleared both ways, as GifWriter's do:
// each frame starts afresh, whatever the frames before left in the tables.
TEST(LzwEncoderFramesTest, EachFrameStartsAfresh) {
    constexpr std::array<int, 12> kBits = {8, 6, 8, 3, 7, 8, 1, 5, 8, 4, 6, 2};
    LzwEncoder encoder;
    for (unsigned frame = 0; frame < 4 * kBits.size(); ++frame) {
        const int bits = kBits[frame % kBits.size()];
        const LzwCase c{"Frame",
                        bits,
                        300,
                        40,
                        1 << bits,
                        1 + static_cast<int>(frame % 30),
                        frame % 3 == 0 ? Layout::Stripes : Layout::RandomRuns};
        const std::vector<std::uint8_t> indices = testImage(c, frame);
        const int codeSize = std::max(bits, 2);
        EXPECT_EQ(encoder.encode(indices.data(), indices.size(), codeSize),
                  giflibBlocks(indices, c.width, bits))
            << "frame " << frame;
        const std::vector<std::uint8_t> deferred =
            encoder.encode(indices.data(), indices.size(), codeSize, LzwClear::Deferred);
        EXPECT_EQ(giflibDecoded(deferred, c.width, c.height, bits), indices) << "frame " << frame;
    }
}

// Runs of one index are followed through the run strings learnt so far, from eight equal
// indices after a code on; the large cases fill the table several times over, at every code
// size.
INSTANTIATE_TEST_SUITE_P(
    Images, LzwEncoderTest,
    testing::Values(LzwCase{"OnePixel", 1, 1, 1, 2, 1}, LzwCase{"TwoColours", 1, 37, 11, 2, 1},
                    LzwCase{"SixteenColoursRuns", 4, 120, 120, 16, 7},
                    LzwCase{"NoiseFullTable", 8, 600, 400, 256, 1},
                    LzwCase{"LongRuns", 8, 600, 400, 200, 300},
                    LzwCase{"OneColour", 8, 640, 480, 1, 1},
                    LzwCase{"RunsOfEight", 8, 600, 100, 5, 8},
                    LzwCase{"RunsOfNine", 8, 600, 100, 5, 9},
                    LzwCase{"RunsTwoBits", 1, 600, 400, 2, 12, Layout::RandomRuns},
                    LzwCase{"RunsThreeBits", 3, 600, 400, 8, 30, Layout::RandomRuns},
                    LzwCase{"TenColoursLongRuns", 4, 600, 400, 10, 120, Layout::RandomRuns},
                    LzwCase{"RunsFiveBits", 5, 600, 400, 32, 60, Layout::RandomRuns},
                    LzwCase{"RunsSixBits", 6, 600, 400, 64, 60, Layout::RandomRuns},
                    LzwCase{"RunsSevenBits", 7, 600, 400, 128, 40, Layout::RandomRuns},
                    LzwCase{"JunkAboveFourBits", 4, 600, 400, 16, 40, Layout::RandomRuns, true},
                    LzwCase{"JunkAboveSixBits", 6, 600, 400, 64, 40, Layout::RandomRuns, true},
                    LzwCase{"StripesFourBits", 4, 600, 400, 16, 5, Layout::Stripes},
                    LzwCase{"StripesEightBits", 8, 600, 400, 200, 5, Layout::Stripes}),
    [](const testing::TestParamInfo<LzwCase>& caseInfo) {
        return std::string(caseInfo.param.name);
    });

}  // namespace
}  // namespace plaxon
