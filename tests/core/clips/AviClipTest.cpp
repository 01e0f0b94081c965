/*
 * Encodes sample clips to AVI bytes, decodes them again and expects the same size, interval,
 * pixels and palettes. One test reads header fields straight from the bytes, which a round trip
 * alone could not check, since a writer and reader sharing a mistake would still agree. The
 * remaining tests give the writer clips it must refuse and repeat the round trip through real
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/clips/AviReader.h"
#include "core/clips/AviWriter.h"
#include "tests/support/ClipSamples.h"

namespace plaxon {
namespace {

using namespace testing_clips;

// A failed encoding is recorded as a test failure and gives an empty vector, so the caller
// continues and its decoding fails too. The message is asked for only when there is an error.
std::vector<std::uint8_t> encoded(const AviClip& clip) {
    Result<std::vector<std::uint8_t>> bytes = encodeAvi(clip);
    EXPECT_TRUE(bytes.isOk()) << (bytes.isOk() ? "" : bytes.message());
    return bytes.isOk() ? bytes.value() : std::vector<std::uint8_t>{};
}

void expectSameClip(const AviClip& read, const AviClip& written) {
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.microsecondsPerFrame, written.microsecondsPerFrame);
    // Stops here when the counts differ, because the loop indexes both lists with one counter.
    ASSERT_EQ(read.frames.size(), written.frames.size());
    for (std::size_t k = 0; k < read.frames.size(); ++k) {
        EXPECT_EQ(read.frames[k].pixels, written.frames[k].pixels) << "frame " << k;
        EXPECT_EQ(read.frames[k].palette, written.frames[k].palette) << "frame " << k;
    }
}

struct ClipSize {
    int width;
    int height;
    int frames;
};

void PrintTo(const ClipSize& c, std::ostream* os) {
    *os << c.width << "x" << c.height << ", " << c.frames << " frames";
}

class AviRoundTrip : public testing::TestWithParam<ClipSize> {};

TEST_P(AviRoundTrip, ReadsBackEveryFrame) {
    const AviClip clip = movingStripe(GetParam().width, GetParam().height, GetParam().frames);
    Result<AviClip> read = decodeAvi(encoded(clip));
    ASSERT_TRUE(read.isOk()) << read.message();
    expectSameClip(read.value(), clip);
}

// One pixel, an odd width, the preview clips' size and rows longer than one run.
INSTANTIATE_TEST_SUITE_P(Sizes, AviRoundTrip,
                         testing::Values(ClipSize{1, 1, 1}, ClipSize{7, 5, 3},
                                         ClipSize{200, 160, 12}, ClipSize{600, 2, 2}));

// Covers the ways a palette can follow another: frame 1 brings a new one, frame 2 repeats it, and
// frame 3 changes again. Setting just entry 255 there checks that the last colour survives.
TEST(AviWriter, KeepsEachFramesOwnPaletteThroughPaletteChanges) {
    AviClip clip = movingStripe(9, 4, 4);
    clip.frames[1].palette = samplePalette(40);
    clip.frames[2].palette = samplePalette(40);
    clip.frames[3].palette[255] = makeRgb(1, 2, 3);
    const std::vector<std::uint8_t> bytes = encoded(clip);
    // A position below the size means that the palette change chunk was found.
    EXPECT_LT(find(bytes, "00pc"), bytes.size());
    Result<AviClip> read = decodeAvi(bytes);
    ASSERT_TRUE(read.isOk()) << read.message();
    expectSameClip(read.value(), clip);
}

TEST(AviWriter, WritesAnRunLengthCodedStreamAtTenFramesPerSecond) {
    const std::vector<std::uint8_t> bytes = encoded(movingStripe(200, 160, 8));
    // Skips the chunk's four-letter code and its 32-bit length, so the offsets below count from
    // the start of the chunk's data.
    const std::size_t avih = find(bytes, "avih") + 8;
    EXPECT_EQ(read32(bytes, avih), 100'000U);   // microseconds per frame
    EXPECT_EQ(read32(bytes, avih + 16), 8U);    // frames
    EXPECT_EQ(read32(bytes, avih + 32), 200U);  // width
    EXPECT_EQ(read32(bytes, avih + 36), 160U);  // height
    const std::size_t strh = find(bytes, "strh") + 8;
    // Reading the letters with the same function gives the number to compare with, without
    // spelling out its byte order.
    EXPECT_EQ(read32(bytes, strh), read32(std::vector<std::uint8_t>{'v', 'i', 'd', 's'}, 0));
    EXPECT_EQ(read32(bytes, strh + 24) / read32(bytes, strh + 20), 10U);  // rate ÷ scale
    const std::size_t strf = find(bytes, "strf");
    // A 40-byte bitmap header plus 256 palette entries of 4 bytes makes 1064.
    EXPECT_EQ(read32(bytes, strf + 4), 40U + 256U * 4U);
    EXPECT_EQ(bytes[strf + 8 + 14], 8);             // bits per pixel
    EXPECT_EQ(read32(bytes, strf + 8 + 16), 1U);    // BI_RLE8
    // RIFF does not count its own code and length field, hence 8 less than the file.
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);  // the RIFF size covers the file
    const std::size_t idx1 = find(bytes, "idx1");
    // Each index entry takes 16 bytes, so 8 frames give 128. A palette change would add an entry
    // of its own, but this clip's total leaves no room for one.
    EXPECT_EQ(read32(bytes, idx1 + 4), 8U * 16U);
}

struct BadClip {
    const char* name;
    AviClip clip;
};

void PrintTo(const BadClip& c, std::ostream* os) {
    *os << c.name;
}

class AviWriterRefuses : public testing::TestWithParam<BadClip> {};

TEST_P(AviWriterRefuses, GivesAnError) {
    EXPECT_FALSE(encodeAvi(GetParam().clip).isOk());
}

// A 4 × 4 frame needs 16 pixels; the second frame keeps 15 while the first is intact, so the
// writer has to check more than the first frame.
AviClip withWrongFrame() {
    AviClip clip = movingStripe(4, 4, 2);
    clip.frames[1].pixels.pop_back();
    return clip;
}

// Each row breaks one rule and leaves the clip's other values usable, except that the two rows
// without frames share that lack.
INSTANTIATE_TEST_SUITE_P(Cases, AviWriterRefuses,
                         testing::Values(BadClip{"NoFrames", AviClip{4, 4, 100'000, {}}},
                                         BadClip{"NoWidth", AviClip{0, 4, 100'000, {}}},
                                         BadClip{"FrameOfAnotherSize", withWrongFrame()},
                                         BadClip{"NoInterval",
                                                 [] {
                                                     AviClip clip = movingStripe(2, 2, 1);
                                                     clip.microsecondsPerFrame = 0;
                                                     return clip;
                                                 }()}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AviFiles, WriteAndReadThroughTheFileSystem) {
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / "plaxon-avi-file-test.avi";
    const AviClip clip = movingStripe(20, 10, 5);
    ASSERT_TRUE(writeAvi(path.string(), clip).isOk());
    Result<AviClip> read = readAvi(path.string());
    ASSERT_TRUE(read.isOk()) << read.message();
    expectSameClip(read.value(), clip);
    // Removing the file cleans up and also turns the same path into the missing file that the next
    // read needs.
    std::filesystem::remove(path);

    Result<AviClip> missing = readAvi(path.string());
    ASSERT_FALSE(missing.isOk());
    EXPECT_EQ(missing.message(), "Cannot open " + path.string());
    // The folder in this path does not exist, so the file cannot be created and the writer must
    // report it.
    EXPECT_FALSE(writeAvi((path / "no-folder" / "x.avi").string(), clip).isOk());
}

}  // namespace
}  // namespace plaxon
