// Pictures the loaders refuse, each with its real cause, and the bounds on their work: limits
// from the header before any pixel, a cap on a progressive JPEG's scans, and a stop request.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "core/image/Image.h"
#include "tests/core/image/PictureSamples.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::Bytes;
using Clock = std::chrono::steady_clock;

std::string put(const test::TestDir& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

Bytes rgbSamples(int width, int height) {
    Bytes samples;
    for (int i = 0; i < width * height; ++i) {
        samples.insert(samples.end(),
                       {static_cast<std::uint8_t>(i * 7), 90, static_cast<std::uint8_t>(i * 13)});
    }
    return samples;
}

Bytes png(int width, int height) {
    test::PngPicture p{width, height, 2, 8, false, {}, {}};
    for (const std::uint8_t s : rgbSamples(width, height)) {
        p.samples.push_back(s);
    }
    return test::encodePng(p);
}

Bytes jpeg(int width, int height, bool progressive) {
    return test::encodeJpeg({width, height, 3, progressive, rgbSamples(width, height)});
}

Bytes gif(int width, int height) {
    test::GifPicture p{width, height, false, -1, {}, {kBlack, kWhite}};
    for (int i = 0; i < width * height; ++i) {
        p.indices.push_back(static_cast<std::uint8_t>(i % 3 == 0));
    }
    return test::encodeGif(p);
}

Bytes webp(int width, int height) {
    Bytes rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i * 31), static_cast<std::uint8_t>(i), 7, 255});
    }
    return test::encodeWebp(width, height, rgba, 80);
}

Bytes ppm(int width, int height) {
    Bytes out =
        test::text("P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n");
    const Bytes samples = rgbSamples(width, height);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// A 24-bit BMP header for `width` x `height`, with `rows` rows of pixels after it.
Bytes bmp(int width, int height, int rows) {
    Bytes out = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
    const auto le32 = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) {
            out.push_back(static_cast<std::uint8_t>(v >> s));
        }
    };
    le32(static_cast<std::uint32_t>(width));
    le32(static_cast<std::uint32_t>(height));
    out.insert(out.end(), {1, 0, 24, 0});
    out.resize(54, 0);
    out.resize(out.size() + static_cast<std::size_t>(rows) *
                                ((static_cast<std::size_t>(width) * 3 + 3) / 4 * 4),
               0x40);
    return out;
}

Bytes cut(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A lossless WebP header that claims 16384 x 16384 pixels.
Bytes hugeWebp() {
    Bytes out = test::text("RIFF");
    out.insert(out.end(), {18, 0, 0, 0});
    const Bytes rest = test::text("WEBPVP8L");
    out.insert(out.end(), rest.begin(), rest.end());
    out.insert(out.end(), {5, 0, 0, 0, 0x2f, 0xff, 0xff, 0xff, 0x0f, 0});
    return out;
}

struct RefusalCase {
    const char* name;
    std::function<Bytes()> make;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(PictureRefusalTest, NamesTheFileAndTheCause) {
    const test::TestDir dir;
    const std::string path = put(dir, "picture", GetParam().make());
    const Result<Image> loaded = Image::load(path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.message().rfind("Cannot read " + path + ": ", 0), 0u) << loaded.message();
    EXPECT_NE(loaded.message().find(GetParam().reason), std::string::npos) << loaded.message();
}

constexpr const char* kTruncated = "(truncated)";
constexpr const char* kTooLarge = "too large";

INSTANTIATE_TEST_SUITE_P(
    Files, PictureRefusalTest,
    testing::Values(
        RefusalCase{"Empty", [] { return Bytes{}; }, "the file is empty"},
        RefusalCase{"UnknownFormat", [] { return test::text("plain text"); },
                    "not a picture of a known format (PNG, JPEG, GIF, WebP, BMP, PPM or PGM)"},
        RefusalCase{"TruncatedPng", [] { return cut(png(20, 20)); }, kTruncated},
        RefusalCase{"TruncatedJpeg", [] { return cut(jpeg(64, 64, false)); }, kTruncated},
        RefusalCase{"TruncatedGif", [] { return cut(gif(64, 64)); }, kTruncated},
        RefusalCase{"TruncatedWebp", [] { return cut(webp(64, 64)); }, kTruncated},
        RefusalCase{"TruncatedBmp", [] { return bmp(8, 8, 4); }, kTruncated},
        RefusalCase{"TruncatedPpm", [] { return cut(ppm(8, 8)); }, kTruncated},
        RefusalCase{"PpmHeaderOnly", [] { return test::text("P6\n8 8\n"); }, kTruncated},
        RefusalCase{"PpmNumberTooLong", [] { return test::text("P6\n3333333333 2\n255\n"); },
                    "its width is larger than"},
        RefusalCase{"PpmSampleValueBeyond16Bits", [] { return test::text("P5 1 1 65536\n"); },
                    "its largest sample value is larger than 65535"},
        RefusalCase{"WidePng", [] { return png(16385, 1); }, kTooLarge},
        RefusalCase{"WideJpeg", [] { return jpeg(16385, 8, false); }, kTooLarge},
        RefusalCase{"WideGif", [] { return gif(16385, 1); }, kTooLarge},
        RefusalCase{"HugeWebp", hugeWebp, kTooLarge},
        RefusalCase{"TallBmp", [] { return bmp(1, -20000, 0); }, kTooLarge},
        RefusalCase{"HugePpm", [] { return test::text("P6\n16000 16000\n255\n"); }, kTooLarge},
        RefusalCase{"RepeatedProgressiveScans",
                    [] { return test::repeatJpegScans(jpeg(64, 64, true), 20); },
                    "more than 100 scans"}),
    [](const testing::TestParamInfo<RefusalCase>& c) { return c.param.name; });

TEST(PictureFileTest, AMissingFileGivesTheSystemsReason) {
    const test::TestDir dir;
    const std::string path = dir.file("missing.png");
    EXPECT_EQ(Image::load(path).message(), "Cannot open " + path + ": No such file or directory");
}

// The system's "Too many levels of symbolic links" is said in words.
TEST(PictureFileTest, ALinkLoopIsSaidToBeOne) {
    const test::TestDir dir;
    const std::string path = dir.file("loop.png");
    std::filesystem::create_symlink("loop.png", path);
    EXPECT_EQ(Image::load(path).message(),
              "Cannot open " + path + ": it is a loop of symbolic links, which leads to no file");
}

TEST(PictureFileTest, AFolderIsRefusedAsAFolder) {
    const test::TestDir dir;
    EXPECT_EQ(Image::load(dir.path().string()).message(),
              "Cannot read " + dir.path().string() + ": it is a folder");
}

TEST(PictureFileTest, AFifoIsRefusedAtOnceWithoutWaitingForAWriter) {
    const test::TestDir dir;
    const std::string fifo = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto loading = std::async(std::launch::async, [&] { return Image::load(fifo); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the blocked open go, so the test fails instead of hanging.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
        FAIL() << "loading a FIFO waited for a writer";
    }
    EXPECT_EQ(loading.get().message(),
              "Cannot read " + fifo + ": it is not a regular file (a FIFO)");
    const Result<Image> device = Image::load("/dev/zero");
    EXPECT_EQ(device.message(), "Cannot read /dev/zero: it is not a regular file (a device)");
}

// Scans repeated many times over: the work is bounded by the picture, not the file's length.
TEST(BoundedDecodeTest, AProgressiveJpegRepeatingItsScansIsRefusedQuickly) {
    const test::TestDir dir;
    const std::string path =
        put(dir, "scans.jpg", test::repeatJpegScans(jpeg(512, 512, true), 200));
    const auto start = Clock::now();
    const Result<Image> loaded = Image::load(path);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.message().find("more than 100 scans"), std::string::npos) << loaded.message();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    // Its scans once are an ordinary progressive picture.
    EXPECT_TRUE(Image::load(put(dir, "once.jpg", jpeg(512, 512, true))));
}

class StopRequestTest : public testing::TestWithParam<RefusalCase> {};

// The stop request is asked while the pixels decode; the first `false` ends the decode.
TEST_P(StopRequestTest, StopsTheDecode) {
    const test::TestDir dir;
    const std::string path = put(dir, "picture", GetParam().make());
    ASSERT_TRUE(Image::load(path)) << "the picture itself must be readable";
    int asked = 0;
    const Result<Image> loaded = Image::load(path, [&] { return ++asked < 3; });
    ASSERT_FALSE(loaded);
    EXPECT_EQ(asked, 3);
    EXPECT_NE(loaded.message().find("stopped"), std::string::npos) << loaded.message();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StopRequestTest,
    testing::Values(RefusalCase{"Png", [] { return png(64, 64); }, ""},
                    RefusalCase{"Jpeg", [] { return jpeg(64, 64, false); }, ""},
                    RefusalCase{"ProgressiveJpeg", [] { return jpeg(64, 64, true); }, ""},
                    RefusalCase{"Gif", [] { return gif(64, 64); }, ""},
                    RefusalCase{"Bmp", [] { return bmp(64, 64, 64); }, ""},
                    RefusalCase{"Ppm", [] { return ppm(64, 64); }, ""}),
    [](const testing::TestParamInfo<RefusalCase>& c) { return c.param.name; });

}  // namespace
}  // namespace plaxon
