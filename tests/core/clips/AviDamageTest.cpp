/*
 * Damages one valid AVI in three ways and watches how decodeAvi reacts: cutting it at each length,
 * changing one chosen field, and applying random edits. Each test starts from fresh bytes of
 * sampleFile, so damage does not carry over between cases. The first two ways must give an error.
 * Random edits may leave a readable clip, and then its frames must still match its stated size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/clips/AviReader.h"
#include "core/clips/AviWriter.h"
#include "tests/support/ClipSamples.h"

namespace plaxon {
namespace {

using namespace testing_clips;

// A small clip with a palette change, so that every kind of chunk is there.
std::vector<std::uint8_t> sampleFile() {
    // The palette change in the last frame adds a 00pc chunk, which the palette corruptions below
    // look for by name.
    AviClip clip = movingStripe(9, 4, 3);
    clip.frames[2].palette[200] = makeRgb(9, 8, 7);
    Result<std::vector<std::uint8_t>> bytes = encodeAvi(clip);
    return bytes.value();
}

TEST(AviDamage, TheSampleReads) {
    EXPECT_TRUE(decodeAvi(sampleFile()).isOk());
}

TEST(AviDamage, EveryTruncationGivesAnError) {
    const std::vector<std::uint8_t> whole = sampleFile();
    // Stops one short of the full length, since the whole file is valid and would not give an
    // error.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        EXPECT_FALSE(decodeAvi(cut).isOk()) << "cut at " << length;
        // Also when the file's own size is made to agree, so the inner chunks are checked.
        if (length >= 12) {
            // The RIFF size leaves out the first 8 bytes, so a file cut to 100 bytes states 92.
            // Below 12 bytes even the RIFF header with its form type is incomplete.
            write32(cut, 4, static_cast<std::uint32_t>(length - 8));
            EXPECT_FALSE(decodeAvi(cut).isOk()) << "cut and resized at " << length;
        }
    }
}

struct Corruption {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

void PrintTo(const Corruption& c, std::ostream* os) {
    *os << c.name;
}

class AviCorrupted : public testing::TestWithParam<Corruption> {};

TEST_P(AviCorrupted, GivesAnError) {
    std::vector<std::uint8_t> bytes = sampleFile();
    GetParam().apply(bytes);
    const Result<AviClip> read = decodeAvi(bytes);
    ASSERT_FALSE(read.isOk());
    EXPECT_FALSE(read.message().empty());
}

// Sets the 32-bit field `offset` bytes after the start of the first `code` chunk.
Corruption field(const char* name, const char* code, long offset, std::uint32_t value) {
    // The returned function outlives this call, so it captures its values by copy. The name and
    // code pointers stay valid because callers pass string literals.
    return {name, [=](std::vector<std::uint8_t>& bytes) {
                write32(bytes,
                        static_cast<std::size_t>(static_cast<long>(find(bytes, code)) + offset),
                        value);
            }};
}

// Adds `delta` to such a field.
Corruption shift(const char* name, const char* code, long offset, std::uint32_t delta) {
    return {name, [=](std::vector<std::uint8_t>& bytes) {
                const auto at =
                    static_cast<std::size_t>(static_cast<long>(find(bytes, code)) + offset);
                // Unsigned addition wraps around, so a delta of -2 cast to unsigned takes 2 away.
                write32(bytes, at, read32(bytes, at) + delta);
            }};
}

// Far beyond the sample's length, yet still positive as a signed 32-bit number, so it has to be
// caught by comparing it with the bytes that remain.
constexpr std::uint32_t kHuge = 0x7FFFFFF0;
constexpr long kBitmap = 8;  // the picture format after the strf chunk's header

// Fields are little-endian, so a value's lowest byte comes first in the file.
// PaletteChangePastTheEnd thus starts at entry 250 and asks for 10, reaching 260 of 256.
// RunPastTheRow asks for 255 pixels in a row of 9, and TopDown stores the height 4 as -4. Offsets
// written as 8 + n skip the chunk header. The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, AviCorrupted,
    testing::Values(
        field("NotRiff", "RIFF", 0, 0x46464952 + 1), shift("RiffLongerThanFile", "RIFF", 4, 2),
        field("NotAvi", "AVI ", 0, 0x20205641), field("HeaderListTooLong", "hdrl", -4, kHuge),
        field("MainHeaderTooShort", "avih", 4, 8), field("NoFrameInterval", "avih", 8, 0),
        field("NoStreamList", "strl", 0, 0x78787878), field("NotVideo", "strh", 8, 0x73647561),
        field("NoWidth", "strf", kBitmap + 4, 0), field("TooWide", "strf", kBitmap + 4, 5000),
        field("TopDown", "strf", kBitmap + 8, 0xFFFFFFFC),
        field("BitmapHeaderPastChunk", "strf", kBitmap, 2000),
        field("TwentyFourBits", "strf", kBitmap + 12, 0x00180001),
        field("Uncompressed", "strf", kBitmap + 16, 0),
        field("TooManyColours", "strf", kBitmap + 32, 300),
        field("PaletteCut", "strf", 4, 40 + 100), shift("FrameCountWrong", "strh", 8 + 32, 1),
        field("FramesListTooLong", "movi", -4, kHuge), field("FrameTooLong", "00dc", 4, kHuge),
        shift("FrameShorter", "00dc", 4, static_cast<std::uint32_t>(-2)),
        field("RunPastTheRow", "00dc", 8, 0x0001FFFF),
        field("PaletteChangePastTheEnd", "00pc", 8, 0x00000AFA),
        field("PaletteChangeSizeWrong", "00pc", 4, 12),
        field("IndexMissing", "idx1", 0, 0x4B4E554A), shift("IndexOffsetMoved", "idx1", 8 + 8, 2),
        shift("IndexSizeWrong", "idx1", 8 + 12, 1),
        shift("IndexEntryMissing", "idx1", 4, static_cast<std::uint32_t>(-16)),
        field("IndexNamesAnotherChunk", "idx1", 8, 0x63643130)),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AviDamage, RandomMutationsNeverReadOutsideTheFile) {
    const std::vector<std::uint8_t> whole = sampleFile();
    // A fixed seed makes each run apply the same edits, so a failure can be repeated.
    std::mt19937 random(2024);
    const auto pick = [&](std::size_t below) { return static_cast<std::size_t>(random()) % below; };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = whole;
        const std::size_t changes = 1 + pick(6);
        for (std::size_t k = 0; k < changes; ++k) {
            // Asks for the size again on each change, as an earlier cut may have altered it. It
            // stays at 12 or more, so pick does not divide by zero.
            const std::size_t at = pick(bytes.size());
            switch (pick(4)) {
                case 0:
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    bytes[at] = static_cast<std::uint8_t>(bytes[at] + 1);
                    break;
                case 2:
                    // The extremes 0 and 255 are more likely than chance to upset lengths and
                    // counts.
                    bytes[at] = static_cast<std::uint8_t>(pick(2) == 0 ? 0 : 0xFF);
                    break;
                default:
                    // Keeps at least 12 bytes, so the size field exists to be rewritten. Near the
                    // end this lengthens the file instead, by up to 11 zero bytes.
                    bytes.resize(at + 12);  // a cut, with the file's size made to agree
                    write32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
            }
        }
        // Both outcomes are accepted, since an edit may hit only a colour. What a success must
        // guarantee is checked below: each frame holds exactly width × height pixels.
        const Result<AviClip> read = decodeAvi(bytes);
        if (read.isOk()) {
            for (const AviFrame& frame : read->frames) {
                ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(read->width) *
                                                   static_cast<std::size_t>(read->height));
            }
        }
    }
}

}  // namespace
}  // namespace plaxon
