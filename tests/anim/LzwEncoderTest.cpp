#include "anim/LzwEncoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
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

struct LzwCase {
    const char* name;
    int bits;  // of the colour table
    int width;
    int height;
    int colors;     // indices drawn from 0 to colors - 1
    int runLength;  // each index repeated this often
};

void PrintTo(const LzwCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs of `runLength` equal indices in random colours, the same for the same seed.
std::vector<std::uint8_t> randomRuns(const LzwCase& c, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(c.width) *
                                      static_cast<std::size_t>(c.height));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = i % static_cast<std::size_t>(c.runLength) == 0
                         ? static_cast<std::uint8_t>(random() % static_cast<unsigned>(c.colors))
                         : indices[i - 1];
    }
    return indices;
}

class LzwEncoderTest : public testing::TestWithParam<LzwCase> {};

// Byte for byte what giflib writes, so the frames decode exactly as before; the large cases
// fill the string table several times over.
TEST_P(LzwEncoderTest, WritesTheSameBlocksAsGiflib) {
    const LzwCase& c = GetParam();
    const std::vector<std::uint8_t> indices = randomRuns(c, 7);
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
    const std::vector<std::uint8_t> indices = randomRuns(c, 11);
    const int codeSize = std::max(c.bits, 2);
    LzwEncoder encoder;
    const std::vector<std::uint8_t> deferred =
        encoder.encode(indices.data(), indices.size(), codeSize, LzwClear::Deferred);
    EXPECT_EQ(giflibDecoded(deferred, c.width, c.height, c.bits), indices);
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

INSTANTIATE_TEST_SUITE_P(Images, LzwEncoderTest,
                         testing::Values(LzwCase{"OnePixel", 1, 1, 1, 2, 1},
                                         LzwCase{"TwoColours", 1, 37, 11, 2, 1},
                                         LzwCase{"SixteenColoursRuns", 4, 120, 120, 16, 7},
                                         LzwCase{"NoiseFullTable", 8, 600, 400, 256, 1},
                                         LzwCase{"LongRuns", 8, 600, 400, 200, 300},
                                         LzwCase{"OneColour", 8, 640, 480, 1, 1}),
                         [](const testing::TestParamInfo<LzwCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace plaxon
