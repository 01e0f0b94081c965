// gif-psnr: decodes an animated GIF as a browser shows it (frame offsets, transparency,
// disposal) and compares each shown frame with the true frames, frame-NNNNN.ppm in a folder.
// Prints one JSON object: the GIF's frame count, frames compared, overall PSNR (null when
// exact), the worst frame's PSNR, and how many distinct colours the true frames hold.
#include <gif_lib.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Shows the decoded frames one by one to `onFrame`; false when the file is not a valid GIF.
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
    std::vector<std::uint8_t> canvas(pixels * 3, 0);
    std::vector<std::uint8_t> saved;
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
        if (pendingDisposal == 2) {
            for (int y = py; y < py + ph && y < height; ++y) {
                for (int x = px; x < px + pw && x < width; ++x) {
                    const std::size_t p = at(x, y, width);
                    canvas[p] = canvas[p + 1] = canvas[p + 2] = 0;
                }
            }
        } else if (pendingDisposal == 3 && !saved.empty()) {
            canvas = saved;
        }
        const GifImageDesc& desc = gif->Image;
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) {
            return false;
        }
        if (control.DisposalMode == 3) {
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
                canvas[p] = map->Colors[index].Red;
                canvas[p + 1] = map->Colors[index].Green;
                canvas[p + 2] = map->Colors[index].Blue;
            }
        }
        if (!onFrame(canvas)) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gif-psnr ANIMATION.gif FRAME_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[2];
    double totalError = 0;
    double totalSamples = 0;
    double worst = INFINITY;
    int compared = 0;
    int gifFrames = 0;
    bool sizeMismatch = false;
    Frame truth;
    auto seen = std::make_unique<std::bitset<1 << 24>>();
    int width = 0;
    int height = 0;
    const bool valid = decode(argv[1], width, height, [&](const std::vector<std::uint8_t>& shown) {
        ++gifFrames;
        if (!readPpm(framePath(folder, gifFrames - 1), truth)) {
            return true;  // more GIF frames than true ones: count them, compare none
        }
        if (truth.width != width || truth.height != height) {
            sizeMismatch = true;
            return false;
        }
        for (std::size_t i = 0; i < truth.rgb.size(); i += 3) {
            seen->set(std::size_t{truth.rgb[i]} << 16 | std::size_t{truth.rgb[i + 1]} << 8 |
                      truth.rgb[i + 2]);
        }
        double error = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const double d = static_cast<double>(shown[i]) - truth.rgb[i];
            error += d * d;
        }
        totalError += error;
        totalSamples += static_cast<double>(shown.size());
        worst = std::min(worst, psnr(error, static_cast<double>(shown.size())));
        ++compared;
        return true;
    });
    if (!valid || sizeMismatch) {
        std::cerr << "gif-psnr: " << (valid ? "the frames differ in size" : "not a valid GIF")
                  << "\n";
        return 1;
    }
    std::cout << "{\"gifFrames\": " << gifFrames << ", \"compared\": " << compared
              << ", \"psnr\": " << jsonNumber(psnr(totalError, totalSamples))
              << ", \"worstFramePsnr\": " << jsonNumber(worst)
              << ", \"trueColors\": " << seen->count() << "}\n";
    return 0;
}
