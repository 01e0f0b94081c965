// The animated WebP files plaxon-cli writes, pinned byte for byte: the file is streamed to disk
// frame by frame and its header filled in at the end, and it must come out as the same bytes as
// when it was put together in memory. The digests were taken from files written whole in
// memory with libwebp 1.2.4 (the install script's); libwebp's encodings of other versions may
// differ, so with another version only the frames' structure is checked.

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CliTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebPReader.h"

namespace plaxon {
namespace {

constexpr int kPinnedLibwebp = 0x010204;

struct BytesCase {
    const char* name;
    std::vector<std::string> args;
    std::size_t size;
    std::uint64_t digest;  // FNV-1a, 64 bits
};

void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.name;
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3U;
    }
    return hash;
}

// A 40 × 30 checkerboard of 10-pixel squares, red and blue.
void writeCheckerboard(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n40 30\n255\n";
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool red = (x / 10 + y / 10) % 2 != 0;
            const char pixel[] = {static_cast<char>(red ? 200 : 20),
                                  static_cast<char>(red ? 30 : 20),
                                  static_cast<char>(red ? 30 : 200)};
            out.write(pixel, sizeof pixel);
        }
    }
}

class WebPFileBytesTest : public testing::TestWithParam<BytesCase> {
protected:
    test::TestDir dir_;
};

TEST_P(WebPFileBytesTest, AreTheBytesWrittenWholeInMemory) {
    const BytesCase& c = GetParam();
    writeCheckerboard(dir_.file("drawn.ppm"));
    std::vector<std::string> args = {"-q", "--format", "webp"};
    for (const std::string& arg : c.args) {
        args.push_back(arg == "PICTURE" ? dir_.file("drawn.ppm") : arg);
    }
    args.push_back(dir_.file("a"));
    const test::CliRun run = test::runCli(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string bytes = test::readFile(dir_ / "a.webp");
    // Whatever the library, the file states its own size and decodes frame by frame.
    ASSERT_GE(bytes.size(), 12u);
    const auto stated = static_cast<std::size_t>(static_cast<unsigned char>(bytes[4])) |
                        static_cast<std::size_t>(static_cast<unsigned char>(bytes[5])) << 8 |
                        static_cast<std::size_t>(static_cast<unsigned char>(bytes[6])) << 16 |
                        static_cast<std::size_t>(static_cast<unsigned char>(bytes[7])) << 24;
    EXPECT_EQ(stated + 8, bytes.size());
    EXPECT_FALSE(test::decodeAnimatedWebP(dir_.file("a.webp")).frames.empty());
    if (WebPGetEncoderVersion() != kPinnedLibwebp) {
        GTEST_SKIP() << "the digests are of libwebp 1.2.4's encodings";
    }
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(fnv1a(bytes), c.digest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebPFileBytesTest,
    testing::Values(
        BytesCase{"MovingStripesAtAnAngle",
                  {"--animation", "moving-stripes", "--width", "200", "--height", "120", "--angle",
                   "30", "--stripes", "3", "--background-stripes"},
                  8650,
                  0x6908bee60e447150U},
        // Pixels cut away are transparent.
        BytesCase{"MovingStripesCut",
                  {"--animation", "moving-stripes", "--cell-pattern", "rect"},
                  3360,
                  0x560c2ede7201f696U},
        // Taken once a lossy box fell back to lossless where that is smaller, as here.
        BytesCase{"MovingStripesLossy",
                  {"--animation", "moving-stripes", "--width", "150", "--height", "90", "--quality",
                   "50"},
                  1344,
                  0x54348ea85256da28U},
        BytesCase{
            "RotatingStripes", {"--animation", "rotating-stripes"}, 25300, 0x69cefc79b16c27bcU},
        // Frames shown longer (a still frame lengthens the one before) and boxes shown again.
        BytesCase{"BlinkingCloudsWithPauses",
                  {"--animation", "blinking-clouds", "--seed", "7", "--width", "90", "--height",
                   "60", "--length", "40", "--clouds-per-second", "1"},
                  24412,
                  0x22fc82ef5b42c86U},
        BytesCase{"BlinkingCloudsCut",
                  {"--animation", "blinking-clouds", "--seed", "7", "--colors", "4",
                   "--cell-pattern", "rect", "--cell-file"},
                  54190,
                  0xbb371e0f3263b431U},
        BytesCase{"DynamicPicture",
                  {"--animation", "dynamic-picture", "--picture", "PICTURE", "--speed", "5"},
                  21832,
                  0xfa154b940b37821eU},
        // Half the boxes repeat one written before: read back from the file.
        BytesCase{"DynamicPictureCutAtAnAngle",
                  {"--animation", "dynamic-picture", "--picture", "PICTURE", "--angle", "45",
                   "--cell-pattern", "rect"},
                  19348,
                  0x4ed982d3e2e43909U}),
    [](const testing::TestParamInfo<BytesCase>& param) { return param.param.name; });

}  // namespace
}  // namespace plaxon
