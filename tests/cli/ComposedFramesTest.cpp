#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tests/support/CliTestSupport.h"
#include "tests/support/GifReader.h"

namespace plaxon::test {
namespace {

namespace fs = std::filesystem;

// A true-colour frame as --dump-frames writes it, before any palette.
struct TrueFrame {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A binary PPM with 8-bit channels; an empty frame when it cannot be read.
TrueFrame readPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    TrueFrame frame;
    in >> magic >> frame.width >> frame.height >> maxValue;
    in.get();  // the one whitespace that ends the header
    if (!in || magic != "P6" || maxValue != 255) {
        return {};
    }
    const auto count =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    std::vector<unsigned char> bytes(3 * count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        return {};
    }
    for (std::size_t i = 0; i < count; ++i) {
        frame.pixels.push_back(makeRgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]));
    }
    return frame;
}

// Every frame the dump folder holds, in order.
std::vector<TrueFrame> readDump(const TestDir& dump) {
    std::vector<TrueFrame> frames;
    for (int i = 0; i < dump.fileCount(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.ppm", i);
        frames.push_back(readPpm(dump / name));
    }
    return frames;
}

// A picture of smooth gradients in 1600 colours, so the dynamic picture has to be quantised.
std::string writePicture(const TestDir& folder) {
    const std::string path = folder.file("picture.ppm");
    std::ofstream out(path, std::ios::binary);
    out << "P6\n40 40\n255\n";
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            out.put(static_cast<char>(6 * x)).put(static_cast<char>(6 * y));
            out.put(static_cast<char>(3 * (x + y)));
        }
    }
    return path;
}

// How the colours a viewer sees must follow the true frames.
enum class Match {
    Exact,    // at most 255 colours: every pixel shown is the true one
    Close,    // more, dithered: the frames are near the true ones on the whole
    Nearest,  // more, undithered: every pixel shown is the palette colour nearest the true one
};

struct ComposeCase {
    const char* name;
    const char* animation;
    std::vector<std::string> options;
    const char* pattern;  // the cell pattern cut into the frames; nullptr: whole frames
    Match match;
};

void PrintTo(const ComposeCase& c, std::ostream* os) {
    *os << c.name;
}

// The command line of a case, without the name to write. A cut animation takes the table's
// size, so the table is small too.
std::vector<std::string> caseArguments(const ComposeCase& c, const TestDir& folder) {
    std::vector<std::string> args{"--animation", c.animation};
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (std::string(c.animation) == "dynamic-picture") {
        args.insert(args.end(), {"--picture", writePicture(folder)});
    }
    if (c.pattern != nullptr) {
        args.insert(args.end(),
                    {"--table-width", "120", "--table-height", "80", "--cell-pattern", c.pattern});
    } else {
        args.insert(args.end(), {"--width", "96", "--height", "64"});
    }
    return args;
}

// Where the frames must let the page show through. The same pattern written as a cell layer
// of its own (--cell-file) covers the animation exactly where the cut frames are clear: either
// way the page shows the same. Both lie from the table's top-left corner, so the frame beyond
// the table stays whole.
std::vector<bool> cutAway(const ComposeCase& c, const TestDir& folder, int width, int height) {
    std::vector<bool> cut(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (c.pattern == nullptr) {
        return cut;
    }
    std::vector<std::string> args = caseArguments(c, folder);
    args.insert(args.end(), {"--cell-file", folder.file("layer")});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<ComposedFrame> layer = readGif(folder.file("layer-cell.gif")).shown;
    if (layer.empty()) {
        ADD_FAILURE() << "no cell layer";
        return cut;
    }
    for (int y = 0; y < std::min(height, layer[0].height); ++y) {
        for (int x = 0; x < std::min(width, layer[0].width); ++x) {
            cut[static_cast<std::size_t>(y * width + x)] = layer[0].at(x, y).has_value();
        }
    }
    return cut;
}

int squaredDistance(Rgb a, Rgb b) {
    const int red = redOf(a) - redOf(b);
    const int green = greenOf(a) - greenOf(b);
    const int blue = blueOf(a) - blueOf(b);
    return red * red + green * green + blue * blue;
}

std::size_t distinctColors(const std::vector<TrueFrame>& frames) {
    std::unordered_set<Rgb> colors;
    for (const TrueFrame& frame : frames) {
        colors.insert(frame.pixels.begin(), frame.pixels.end());
    }
    return colors.size();
}

// Every colour a viewer sees in the frames.
std::vector<Rgb> shownColors(const std::vector<ComposedFrame>& frames) {
    std::unordered_set<Rgb> colors;
    for (const ComposedFrame& frame : frames) {
        for (const std::optional<Rgb>& pixel : frame.pixels) {
            if (pixel) {
                colors.insert(*pixel);
            }
        }
    }
    return {colors.begin(), colors.end()};
}

// The peak signal-to-noise ratio of the shown pixels against the true ones, in decibels.
double psnr(const std::vector<ComposedFrame>& shown, const std::vector<TrueFrame>& truth) {
    double squares = 0;
    double channels = 0;
    for (std::size_t f = 0; f < shown.size(); ++f) {
        for (std::size_t p = 0; p < shown[f].pixels.size(); ++p) {
            if (shown[f].pixels[p]) {
                squares += squaredDistance(*shown[f].pixels[p], truth[f].pixels[p]);
                channels += 3;
            }
        }
    }
    return 10 * std::log10(255.0 * 255.0 * channels / squares);
}

// Measured at 35.2 dB on frames written whole; a viewer must see no worse.
constexpr double kDitheredPsnr = 34.5;

class ComposedFramesTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposedFramesTest, ShowTheTrueFrames) {
    const ComposeCase& c = GetParam();
    const TestDir folder;
    const TestDir dump;
    std::vector<std::string> args = caseArguments(c, folder);
    args.insert(args.end(), {"--json", "--dump-frames", dump.path().string(), folder.file("a")});
    const CliRun run = runCli(args);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const nlohmann::json animation = nlohmann::json::parse(run.out)["animation"];
    const DecodedGif gif = readGif(folder.file("a.gif"));
    ASSERT_TRUE(gif.ok) << gif.error;
    const std::vector<TrueFrame> truth = readDump(dump);

    EXPECT_EQ(gif.loops, 0);
    ASSERT_EQ(gif.frames.size(), animation["frames"].get<std::size_t>());
    ASSERT_EQ(truth.size(), gif.frames.size());
    for (std::size_t f = 0; f < gif.frames.size(); ++f) {
        EXPECT_EQ(gif.frames[f].delay, animation["delay"]) << "frame " << f;
        ASSERT_EQ(truth[f].width, gif.width) << "frame " << f;
        ASSERT_EQ(truth[f].height, gif.height) << "frame " << f;
    }
    ASSERT_EQ(distinctColors(truth) <= 255, c.match == Match::Exact);

    const std::vector<ComposedFrame>& shown = gif.shown;
    const std::vector<bool> cut = cutAway(c, folder, gif.width, gif.height);
    const auto cutCount = std::count(cut.begin(), cut.end(), true);
    if (c.pattern != nullptr) {
        EXPECT_GT(cutCount, 0);
        EXPECT_LT(cutCount, static_cast<std::ptrdiff_t>(cut.size()));
    }
    // The cut lies where the pattern says in every frame; elsewhere the frames are opaque.
    for (std::size_t f = 0; f < shown.size(); ++f) {
        for (std::size_t p = 0; p < cut.size(); ++p) {
            ASSERT_EQ(!shown[f].pixels[p].has_value(), cut[p])
                << "frame " << f << " at " << p % static_cast<std::size_t>(gif.width) << ", "
                << p / static_cast<std::size_t>(gif.width);
        }
    }

    if (c.match == Match::Close) {
        EXPECT_GT(psnr(shown, truth), kDitheredPsnr);
        return;
    }
    // Undithered, each pixel takes the palette colour nearest its true one. The candidates are
    // the colours the animation shows, whatever else the file's colour table holds.
    const std::vector<Rgb> candidates = shownColors(shown);
    std::unordered_map<Rgb, int> nearest;  // a true colour's least distance to a candidate
    for (std::size_t f = 0; f < shown.size(); ++f) {
        for (int y = 0; y < gif.height; ++y) {
            for (int x = 0; x < gif.width; ++x) {
                const std::optional<Rgb>& seen = shown[f].at(x, y);
                if (!seen) {
                    continue;
                }
                const Rgb wanted = truth[f].at(x, y);
                if (c.match == Match::Exact) {
                    ASSERT_EQ(*seen, wanted) << "frame " << f << " at " << x << ", " << y;
                    continue;
                }
                auto [least, added] = nearest.try_emplace(wanted, INT_MAX);
                if (added) {
                    for (const Rgb candidate : candidates) {
                        least->second = std::min(least->second, squaredDistance(candidate, wanted));
                    }
                }
                ASSERT_EQ(squaredDistance(*seen, wanted), least->second)
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Animations, ComposedFramesTest,
    testing::Values(
        ComposeCase{"MovingStripes", "moving-stripes", {}, nullptr, Match::Exact},
        ComposeCase{"MovingStripesCutToRectangles", "moving-stripes", {}, "rect", Match::Exact},
        ComposeCase{"RotatingStripes", "rotating-stripes", {}, nullptr, Match::Exact},
        ComposeCase{
            "RotatingStripesCutToRoundRects", "rotating-stripes", {}, "roundrect", Match::Exact},
        ComposeCase{"BlinkingClouds", "blinking-clouds", {"--seed", "1"}, nullptr, Match::Exact},
        ComposeCase{"BlinkingCloudsCutToRoundRects",
                    "blinking-clouds",
                    {"--seed", "1"},
                    "roundrect",
                    Match::Exact},
        ComposeCase{"FlowingClouds", "flowing-clouds", {"--seed", "1"}, nullptr, Match::Exact},
        ComposeCase{"FlowingCloudsCutToRectangles",
                    "flowing-clouds",
                    {"--seed", "1"},
                    "rect",
                    Match::Exact},
        ComposeCase{"DitheredPicture", "dynamic-picture", {}, nullptr, Match::Close},
        ComposeCase{
            "DitheredPictureCutToRoundRects", "dynamic-picture", {}, "roundrect", Match::Close},
        ComposeCase{
            "UnditheredPicture", "dynamic-picture", {"--no-dither"}, nullptr, Match::Nearest},
        ComposeCase{"UnditheredPictureCutToRectangles",
                    "dynamic-picture",
                    {"--no-dither"},
                    "rect",
                    Match::Nearest}),
    [](const testing::TestParamInfo<ComposeCase>& param) { return param.param.name; });

}  // namespace
}  // namespace plaxon::test
