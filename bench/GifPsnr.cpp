// gif-psnr: decodes an animated GIF as a browser shows it (frame offsets, transparency,
// disposal) and compares each shown frame with the true frames, frame-NNNNN.ppm in a folder.
// Only the pixels a composed frame shows are compared: an animation with a cell pattern cut
// into it is transparent where the pattern cut it away, while its true frames are whole.
// Given the true frames' delay as a third argument, the GIF is followed in time, so a file may
// merge repeated frames into longer ones. Prints one JSON object: the GIF's frame count, frames
// compared, overall PSNR (null when exact), the worst frame's PSNR, how many distinct colours the
// true frames hold (everywhere, and where the GIF shows a pixel), the first compared frame's
// transparent pixels, and whether every compared frame is transparent at exactly those pixels.
#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/GifReader.h"

namespace {

using plaxon::Rgb;
using plaxon::test::ComposedFrame;
using plaxon::test::DecodedFrame;
using plaxon::test::DecodedGif;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

bool readPpm(const std::string& path, Frame& frame) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> frame.width >> frame.height >> maxValue) || magic != "P6" ||
        maxValue != 255) {
        return false;
    }
    in.get();
    frame.rgb.resize(static_cast<std::size_t>(frame.width) *
                     static_cast<std::size_t>(frame.height) * 3);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(frame.rgb.data()),
                                     static_cast<std::streamsize>(frame.rgb.size())));
}

std::string framePath(const std::string& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
    return folder + name;
}

double psnr(double squaredError, double samples) {
    if (squaredError == 0) {
        return INFINITY;
    }
    return 10.0 * std::log10(255.0 * 255.0 * samples / squaredError);
}

std::string jsonNumber(double value) {
    return std::isinf(value) ? "null" : std::to_string(value);
}

std::size_t colorKey(const std::uint8_t* rgb) {
    return std::size_t{rgb[0]} << 16 | std::size_t{rgb[1]} << 8 | rgb[2];
}

// Per pixel 1 where the composed frame shows a colour, 0 where the page shows through.
std::vector<std::uint8_t> opaquePixels(const ComposedFrame& shown) {
    std::vector<std::uint8_t> opaque(shown.pixels.size());
    std::transform(shown.pixels.begin(), shown.pixels.end(), opaque.begin(),
                   [](const auto& pixel) { return pixel.has_value() ? 1 : 0; });
    return opaque;
}

// Shows the file's frames one by one to `onFrame` as a browser composes them. False when the
// file is not a valid GIF, or a pixel has no colour in its colour table.
template <class OnFrame>
bool showFrames(const std::string& path, OnFrame&& onFrame) {
    const DecodedGif gif = plaxon::test::readStoredGif(path);
    if (!gif.ok) {
        return false;
    }
    try {
        plaxon::test::forEachComposedFrame(gif, onFrame);
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

// Browsers show a frame of delay 0 or 1 (hundredths) for 10.
int shownDelay(int delay) {
    return delay <= 1 ? 10 : delay;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: gif-psnr ANIMATION.gif FRAME_FOLDER [FRAME_DELAY]\n";
        return 2;
    }
    const std::string folder = argv[2];
    // With the true frames' delay, each GIF frame stands for the true frames that start while
    // it shows, so a file that merges repeated frames into one longer frame compares right;
    // without it, GIF frame n is true frame n.
    const int trueDelay = argc == 4 ? shownDelay(std::atoi(argv[3])) : 0;
    double totalError = 0;
    double totalSamples = 0;
    double worst = INFINITY;
    int compared = 0;
    int gifFrames = 0;
    long shownUntil = 0;
    bool trueFramesLeft = true;
    bool sizeMismatch = false;
    Frame truth;
    auto seen = std::make_unique<std::bitset<1 << 24>>();
    auto seenOpaque = std::make_unique<std::bitset<1 << 24>>();
    // The first compared frame's transparent pixels, which every later one must repeat.
    std::vector<std::uint8_t> firstOpaque;
    bool sameTransparency = true;
    // Compares `shown` with the next true frame, if there is one.
    const auto compareNext = [&](const ComposedFrame& shown) {
        if (!readPpm(framePath(folder, compared), truth)) {
            trueFramesLeft = false;
            return;
        }
        if (truth.width != shown.width || truth.height != shown.height) {
            sizeMismatch = true;
            return;
        }
        std::vector<std::uint8_t> opaque = opaquePixels(shown);
        if (firstOpaque.empty()) {
            firstOpaque = std::move(opaque);
        } else if (opaque != firstOpaque) {
            sameTransparency = false;
        }
        double error = 0;
        double samples = 0;
        for (std::size_t p = 0; p < shown.pixels.size(); ++p) {
            const std::uint8_t* want = &truth.rgb[p * 3];
            seen->set(colorKey(want));
            if (!shown.pixels[p].has_value()) {
                continue;
            }
            seenOpaque->set(colorKey(want));
            const Rgb got = *shown.pixels[p];
            const std::array<std::uint8_t, 3> have{plaxon::redOf(got), plaxon::greenOf(got),
                                                   plaxon::blueOf(got)};
            for (std::size_t c = 0; c < 3; ++c) {
                const double d = static_cast<double>(have[c]) - want[c];
                error += d * d;
            }
            samples += 3;
        }
        totalError += error;
        totalSamples += samples;
        worst = std::min(worst, psnr(error, samples));
        ++compared;
    };
    // GIF frames beyond the true ones are counted, and none of them compared; after a size
    // mismatch nothing more is.
    const bool valid =
        showFrames(argv[1], [&](const DecodedFrame& frame, const ComposedFrame& shown) {
            if (sizeMismatch) {
                return;
            }
            ++gifFrames;
            if (trueDelay == 0) {
                if (trueFramesLeft) {
                    compareNext(shown);
                }
                return;
            }
            shownUntil += shownDelay(frame.delay);
            while (trueFramesLeft && !sizeMismatch &&
                   static_cast<long>(compared) * trueDelay < shownUntil) {
                compareNext(shown);
            }
        });
    if (!valid || sizeMismatch) {
        std::cerr << "gif-psnr: " << (valid ? "the frames differ in size" : "not a valid GIF")
                  << "\n";
        return 1;
    }
    const auto transparent = std::count(firstOpaque.begin(), firstOpaque.end(), 0);
    std::cout << "{\"gifFrames\": " << gifFrames << ", \"compared\": " << compared
              << ", \"psnr\": " << jsonNumber(psnr(totalError, totalSamples))
              << ", \"worstFramePsnr\": " << jsonNumber(worst)
              << ", \"trueColors\": " << seen->count()
              << ", \"opaqueTrueColors\": " << seenOpaque->count()
              << ", \"transparentPixels\": " << transparent
              << ", \"sameTransparency\": " << (sameTransparency ? "true" : "false") << "}\n";
    return 0;
}
