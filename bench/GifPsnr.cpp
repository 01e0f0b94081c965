// gif-psnr: decodes an animated GIF as a browser shows it (frame offsets, transparency,
// disposal) and compares each shown frame with the true frames, frame-NNNNN.ppm in a folder.
// Only the pixels a composed frame shows are compared: an animation with a cell pattern cut
// into it is transparent where the pattern cut it away, while its true frames are whole.
// Given the true frames' delay as a third argument, the GIF is followed in time, so a file may
// merge repeated frames into longer ones. Prints one JSON object: the GIF's frame count, frames
// compared, overall PSNR (null when exact), the worst frame's PSNR, how many distinct colours the
// true frames hold (everywhere, and where the GIF shows a pixel), the first compared frame's
// transparent pixels, and whether every compared frame is transparent at exactly those pixels.
#include <gif_lib.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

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

std::size_t at(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

std::size_t colorKey(const std::uint8_t* rgb) {
    return std::size_t{rgb[0]} << 16 | std::size_t{rgb[1]} << 8 | rgb[2];
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// A composed frame as a browser shows it: colours, and per pixel whether anything is shown.
struct Shown {
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> opaque;
};

// Shows the decoded frames one by one to `onFrame` with their delays, composed as browsers compose
// them: the canvas starts transparent; each frame's rectangle, at its own position and size, paints
// its pixels except those of its transparent index; before the next frame, disposal 2 clears the
// rectangle to transparent (browsers ignore the background colour), 3 puts back the canvas as
// it was before the frame, and 0, 1 and the undefined values leave it. False when the file is
// not a valid GIF.
template <class OnFrame>
bool decode(const std::string& path, int& width, int& height, OnFrame&& onFrame) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif) {
        return false;
    }
    width = gif->SWidth;
    height = gif->SHeight;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Shown canvas{std::vector<std::uint8_t>(pixels * 3, 0), std::vector<std::uint8_t>(pixels, 0)};
    Shown saved;
    GraphicsControlBlock control{0, false, 0, NO_TRANSPARENT_COLOR};
    // What the previous frame asked to be done with its area before the next one.
    int pendingDisposal = 0;
    int px = 0, py = 0, pw = 0, ph = 0;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) {
            return false;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            return true;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) {
                return false;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                DGifExtensionToGCB(block[0], block + 1, &control);
            }
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) {
                    return false;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK) {
            return false;
        }
        if (pendingDisposal == DISPOSE_BACKGROUND) {
            for (int y = std::max(py, 0); y < py + ph && y < height; ++y) {
                for (int x = std::max(px, 0); x < px + pw && x < width; ++x) {
                    canvas.opaque[at(x, y, width)] = 0;
                }
            }
        } else if (pendingDisposal == DISPOSE_PREVIOUS) {
            canvas = saved;
        }
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) {
            return false;
        }
        if (control.DisposalMode == DISPOSE_PREVIOUS) {
            saved = canvas;
        }
        std::vector<int> rows(static_cast<std::size_t>(desc.Height));
        if (desc.Interlace) {
            int k = 0;
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < desc.Height; y += step) {
                    rows[static_cast<std::size_t>(k++)] = y;
                }
            }
        } else {
            for (int y = 0; y < desc.Height; ++y) {
                rows[static_cast<std::size_t>(y)] = y;
            }
        }
        line.resize(static_cast<std::size_t>(desc.Width));
        for (int k = 0; k < desc.Height; ++k) {
            if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) {
                return false;
            }
            const int y = desc.Top + rows[static_cast<std::size_t>(k)];
            if (y < 0 || y >= height) {
                continue;
            }
            for (int i = 0; i < desc.Width; ++i) {
                const int x = desc.Left + i;
                const int index = line[static_cast<std::size_t>(i)];
                if (x < 0 || x >= width || index == control.TransparentColor ||
                    index >= map->ColorCount) {
                    continue;
                }
                const std::size_t p = at(x, y, width);
                canvas.opaque[p] = 1;
                canvas.rgb[p * 3] = map->Colors[index].Red;
                canvas.rgb[p * 3 + 1] = map->Colors[index].Green;
                canvas.rgb[p * 3 + 2] = map->Colors[index].Blue;
            }
        }
        if (!onFrame(canvas, control.DelayTime)) {
            return true;
        }
        pendingDisposal = control.DisposalMode;
        px = desc.Left;
        py = desc.Top;
        pw = desc.Width;
        ph = desc.Height;
        control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
    }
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
    int width = 0;
    int height = 0;
    // Compares `shown` with the next true frame, if there is one.
    const auto compareNext = [&](const Shown& shown) {
        if (!readPpm(framePath(folder, compared), truth)) {
            trueFramesLeft = false;
            return;
        }
        if (truth.width != width || truth.height != height) {
            sizeMismatch = true;
            return;
        }
        if (firstOpaque.empty()) {
            firstOpaque = shown.opaque;
        } else if (shown.opaque != firstOpaque) {
            sameTransparency = false;
        }
        double error = 0;
        double samples = 0;
        for (std::size_t p = 0; p < shown.opaque.size(); ++p) {
            const std::uint8_t* want = &truth.rgb[p * 3];
            seen->set(colorKey(want));
            if (shown.opaque[p] == 0) {
                continue;
            }
            seenOpaque->set(colorKey(want));
            for (std::size_t c = 0; c < 3; ++c) {
                const double d = static_cast<double>(shown.rgb[p * 3 + c]) - want[c];
                error += d * d;
            }
            samples += 3;
        }
        totalError += error;
        totalSamples += samples;
        worst = std::min(worst, psnr(error, samples));
        ++compared;
    };
    // GIF frames beyond the true ones are counted, and none of them compared.
    const bool valid = decode(argv[1], width, height, [&](const Shown& shown, int delay) {
        ++gifFrames;
        if (trueDelay == 0) {
            if (trueFramesLeft) {
                compareNext(shown);
            }
            return !sizeMismatch;
        }
        shownUntil += shownDelay(delay);
        while (trueFramesLeft && !sizeMismatch &&
               static_cast<long>(compared) * trueDelay < shownUntil) {
            compareNext(shown);
        }
        return !sizeMismatch;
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
