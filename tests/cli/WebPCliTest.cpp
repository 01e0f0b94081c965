#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <tuple>

#include "core/design/DesignFile.h"
#include "tests/support/CliTestSupport.h"
#include "tests/support/DesignSamples.h"
#include "tests/support/GifReader.h"
#include "tests/support/WebPReader.h"

namespace plaxon::test {
namespace {

namespace fs = std::filesystem;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// A frame --dump-frames wrote: "P6\nW H\n255\n" and the pixels.
Frame readPpm(const std::string& path) {
    const std::string bytes = readFile(path);
    Frame frame;
    int header = 0;
    // One whitespace byte ends the header; the pixels after it may start with any byte.
    if (std::sscanf(bytes.c_str(), "P6 %d %d 255%n", &frame.width, &frame.height, &header) != 2 ||
        header == 0) {
        ADD_FAILURE() << "not a frame dump: " << path;
        return frame;
    }
    frame.rgb.assign(bytes.begin() + header + 1, bytes.end());
    return frame;
}

std::string framePath(const std::string& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
    return folder + name;
}

// The set a design writes through the command line into `folder`/out, with its report.
nlohmann::json writeSet(Design design, AnimationFormat format, const TestDir& folder,
                        const std::string& out) {
    design.animation.output.format = format;
    fs::create_directories(folder / out / "frames");
    const std::string designPath = folder.file(out + "/in.plaxon");
    std::ofstream(designPath) << designText(design, designPath);
    const CliRun run = runCli({"--json", "--design", designPath, "--dump-frames",
                               folder.file(out + "/frames"), folder.file(out + "/shop")});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class WebPSet : public testing::TestWithParam<std::tuple<AnimationKind, SamplePattern>> {};

// The WebP set holds the true frames exactly, cut where the GIF of the same design is cut,
// loops forever at the GIF's pace, and its page names it where the GIF's names the GIF.
TEST_P(WebPSet, HoldsTheTrueFramesAndThePageNamesIt) {
    const auto [kind, pattern] = GetParam();
    const TestDir folder;
    const Design design = sampleDesign(kind, pattern, folder);
    const nlohmann::json gifReport = writeSet(design, AnimationFormat::Gif, folder, "gif");
    const nlohmann::json report = writeSet(design, AnimationFormat::WebP, folder, "webp");
    ASSERT_FALSE(report.is_null());
    ASSERT_FALSE(gifReport.is_null());

    EXPECT_EQ(report["animation"]["path"], folder.file("webp/shop.webp"));
    EXPECT_EQ(report["animation"]["format"], "webp");
    EXPECT_FALSE(fs::exists(folder / "webp/shop.gif"));
    EXPECT_EQ(readFile(folder / "webp/shop.htm"),
              replaced(replaced(readFile(folder / "gif/shop.htm"), "shop.gif", "shop.webp"),
                       "shop-cell.gif", "shop-cell.webp"));
    EXPECT_EQ(report["cellPattern"].is_null(), gifReport["cellPattern"].is_null());

    const DecodedWebP webp = decodeAnimatedWebP(folder.file("webp/shop.webp"));
    ASSERT_TRUE(webp.ok);
    const DecodedGif gif = readGif(folder.file("gif/shop.gif"));
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(webp.loopCount, 0);
    ASSERT_EQ(webp.width, gif.width);
    ASSERT_EQ(webp.height, gif.height);
    const int frames = report["animation"]["frames"];
    const int delayMs = int{report["animation"]["delay"]} * 10;
    EXPECT_EQ(frames, gifReport["animation"]["frames"]);
    if (frames > 1) {
        EXPECT_EQ(webp.endsMs.back(), frames * delayMs);
    }
    std::size_t shown = 0;
    for (int i = 0; i < frames; ++i) {
        while (frames > 1 && shown + 1 < webp.endsMs.size() && webp.endsMs[shown] <= i * delayMs)
            ++shown;
        const Frame truth = readPpm(framePath(folder.file("webp/frames"), i));
        ASSERT_EQ(truth.width, webp.width);
        const std::vector<std::uint8_t>& rgba = webp.frames[shown];
        int wrong = 0;
        for (int y = 0; y < webp.height; ++y) {
            for (int x = 0; x < webp.width; ++x) {
                const std::size_t p = static_cast<std::size_t>(y * webp.width + x);
                const bool cut = gif.transparentAt(0, x, y);
                const std::uint8_t* px = &rgba[p * 4];
                const bool right = cut ? px[3] == 0
                                       : px[3] == 255 && px[0] == truth.rgb[p * 3] &&
                                             px[1] == truth.rgb[p * 3 + 1] &&
                                             px[2] == truth.rgb[p * 3 + 2];
                wrong += right ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << i << " of " << frames << ", shown as decoded frame "
                            << shown << " of " << webp.frames.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPatterns, WebPSet,
    testing::Combine(testing::Values(AnimationKind::MovingStripes, AnimationKind::RotatingStripes,
                                     AnimationKind::BlinkingClouds, AnimationKind::FlowingClouds,
                                     AnimationKind::DynamicPicture),
                     testing::Values(SamplePattern::None, SamplePattern::CutRectangles,
                                     SamplePattern::RoundRectFile, SamplePattern::CutBitmap)),
    [](const auto& param) {
        return kindTestName(std::get<0>(param.param)) + patternTestName(std::get<1>(param.param));
    });

class WebPCellFile : public testing::TestWithParam<AnimationKind> {};

// A cell pattern file of its own is a still WebP of the GIF's pixels, clear where it is clear.
TEST_P(WebPCellFile, MatchesTheGifs) {
    const TestDir folder;
    const Design design = sampleDesign(GetParam(), SamplePattern::RoundRectFile, folder);
    writeSet(design, AnimationFormat::Gif, folder, "gif");
    const nlohmann::json report = writeSet(design, AnimationFormat::WebP, folder, "webp");
    EXPECT_EQ(report["cellPattern"], folder.file("webp/shop-cell.webp"));
    const DecodedPicture cell = decodeStillWebP(folder.file("webp/shop-cell.webp"));
    ASSERT_TRUE(cell.ok);
    const DecodedGif gif = readGif(folder.file("gif/shop-cell.gif"));
    ASSERT_TRUE(gif.ok) << gif.error;
    ASSERT_EQ(cell.width, gif.width);
    ASSERT_EQ(cell.height, gif.height);
    int wrong = 0;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const std::uint8_t* px = &cell.rgba[static_cast<std::size_t>(y * cell.width + x) * 4];
            const Rgb color = gif.color(0, x, y);
            const bool right = gif.transparentAt(0, x, y)
                                   ? px[3] == 0
                                   : px[3] == 255 && makeRgb(px[0], px[1], px[2]) == color;
            wrong += right ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebPCellFile,
                         testing::Values(AnimationKind::MovingStripes,
                                         AnimationKind::RotatingStripes,
                                         AnimationKind::BlinkingClouds,
                                         AnimationKind::FlowingClouds,
                                         AnimationKind::DynamicPicture),
                         [](const auto& param) { return kindTestName(param.param); });

// A quality is kept in the design, and lossy frames are never larger than the lossless ones.
TEST(WebPCli, QualityIsKeptAndNeverMakesTheFileLarger) {
    const TestDir folder;
    const std::vector<std::string> common = {
        "--json",   "--animation", "flowing-clouds", "--seed", "3", "--width", "120",
        "--height", "80",          "--format",       "webp"};
    std::vector<std::string> exact = common;
    exact.push_back(folder.file("exact"));
    std::vector<std::string> lossy = common;
    lossy.insert(lossy.end(), {"--quality", "40", folder.file("lossy")});
    const CliRun exactRun = runCli(exact);
    const CliRun lossyRun = runCli(lossy);
    ASSERT_EQ(exactRun.exitStatus, 0) << exactRun.err;
    ASSERT_EQ(lossyRun.exitStatus, 0) << lossyRun.err;
    const std::string exactBytes = readFile(folder / "exact.webp");
    const std::string lossyBytes = readFile(folder / "lossy.webp");
    EXPECT_EQ(exactBytes.find("VP8 "), std::string::npos);
    EXPECT_NE(exactBytes.find("VP8L"), std::string::npos);
    // Clouds of a few saturated colours: every box is smaller lossless, so lossy adds nothing.
    EXPECT_LE(lossyBytes.size(), exactBytes.size());
    EXPECT_EQ(nlohmann::json::parse(lossyRun.out)["animation"]["quality"], 40);
    EXPECT_TRUE(nlohmann::json::parse(exactRun.out)["animation"]["quality"].is_null());
    const Result<Design> kept = readDesignFile(folder.file("lossy.plaxon"));
    ASSERT_TRUE(kept.isOk()) << kept.message();
    EXPECT_EQ(kept->animation.output.format, AnimationFormat::WebP);
    EXPECT_EQ(kept->animation.output.quality, 40);
    EXPECT_EQ(decodeAnimatedWebP(folder.file("lossy.webp")).frames.size(),
              decodeAnimatedWebP(folder.file("exact.webp")).frames.size());
}

struct BadFormat {
    const char* name;
    std::vector<std::string> args;
    std::string says;
};

class WebPCliRefuses : public testing::TestWithParam<BadFormat> {};

// A misfitting format or quality is the request's fault: exit 2, the reason, nothing written.
TEST_P(WebPCliRefuses, WithTheReasonAndWritesNothing) {
    const TestDir folder;
    std::vector<std::string> args = GetParam().args;
    args.push_back(folder.file("shop"));
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebPCliRefuses,
    testing::Values(
        BadFormat{"QualityOfAGif",
                  {"--animation", "moving-stripes", "--quality", "50"},
                  "--quality applies to --format webp only"},
        BadFormat{"QualityAboveRange",
                  {"--animation", "moving-stripes", "--format", "webp", "--quality", "101"},
                  "--quality"},
        BadFormat{"QualityBelowRange",
                  {"--animation", "moving-stripes", "--format", "webp", "--quality", "-1"},
                  "--quality"},
        BadFormat{"UnknownFormat", {"--animation", "moving-stripes", "--format", "png"}, "png"},
        BadFormat{"FormatWithoutAnimation", {"--format", "webp"}, "--format"}),
    [](const testing::TestParamInfo<BadFormat>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace plaxon::test
