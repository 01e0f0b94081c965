// webp-bench: our WebP save of dumped frames, and the check of any animated WebP against them.
//   webp-bench save FRAMES COUNT DELAY OUT [QUALITY]
//     encodes FRAMES/frame-00000.ppm... through the program's WebP writer (lossless unless a
//     quality is given), the frames read from disk as img2webp reads them;
//   webp-bench compare WEBP FRAMES DELAY [cut]
//     prints one JSON object: frames and loop count of the file, whether every frame shown at
//     each moment equals the true frame ("exact"), the PSNR over all frames and whether the
//     times match DELAY hundredths of a second a frame. With "cut" a cell pattern was cut in:
//     the pixels clear in the first frame are left out, and must stay clear in every frame.
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/image/Image.h"
#include "core/save/AnimationSave.h"

namespace {

std::string framePath(const std::string& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.ppm", index);
    return folder + name;
}

// The dumped frames, read one at a time as the save asks for them.
class DumpedFrames : public plaxon::FrameSource {
public:
    explicit DumpedFrames(std::string folder) : folder_(std::move(folder)) {}
    void drawFrame(plaxon::Canvas& canvas, int index) override {
        plaxon::Result<plaxon::Image> frame = plaxon::Image::load(framePath(folder_, index));
        if (!frame) {
            std::cerr << "webp-bench: " << frame.message() << "\n";
            std::exit(1);
        }
        canvas.drawImage(frame.value(), plaxon::Point{0, 0});
    }

private:
    std::string folder_;
};

int save(const std::string& folder, int count, int delay, const std::string& out,
         std::optional<int> quality) {
    plaxon::Result<plaxon::Image> first = plaxon::Image::load(framePath(folder, 0));
    if (!first) {
        std::cerr << "webp-bench: " << first.message() << "\n";
        return 1;
    }
    plaxon::AnimationPlan plan;
    plan.width = first->width();
    plan.height = first->height();
    plan.frameCount = count;
    plan.delay = delay;
    plan.fill.reset();
    DumpedFrames frames(folder);
    const plaxon::Result<plaxon::SaveSummary> saved = plaxon::writeAnimation(
        out, {plaxon::AnimationFormat::WebP, true, quality}, plan, frames, nullptr, {});
    if (!saved) {
        std::cerr << "webp-bench: " << saved.message() << "\n";
        return 1;
    }
    return 0;
}

std::string readAll(const std::string& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

int compare(const std::string& webp, const std::string& folder, int delay, bool cut) {
    const std::string bytes = readAll(webp);
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        return 1;
    }
    options.color_mode = MODE_RGBA;
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        std::cerr << "webp-bench: " << webp << " is not an animated WebP\n";
        return 1;
    }
    const int delayMs = std::max(delay, 1) * 10;  // as the writer shows a zero delay
    double squares = 0;
    std::int64_t samples = 0;
    bool exact = true;
    bool timed = true;
    int decoded = 0;
    int index = 0;
    int lastEnd = 0;
    std::vector<bool> cutAway;  // by the first frame, when a cell pattern was cut in
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* pixels = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &end)) {
            std::cerr << "webp-bench: a frame of " << webp << " does not decode\n";
            return 1;
        }
        ++decoded;
        timed = timed && (end - lastEnd) % delayMs == 0;
        lastEnd = end;
        // Every true frame that starts while this one shows.
        for (; index * delayMs < end; ++index) {
            plaxon::Result<plaxon::Image> truth = plaxon::Image::load(framePath(folder, index));
            if (!truth) {
                std::cerr << "webp-bench: " << truth.message() << "\n";
                return 1;
            }
            for (int y = 0; y < truth->height(); ++y) {
                const plaxon::Rgb* row = truth->colorRow(y);
                const std::uint8_t* px =
                    pixels + static_cast<std::size_t>(y) * info.canvas_width * 4;
                for (int x = 0; x < truth->width(); ++x, px += 4) {
                    if (cut) {
                        const std::size_t at = static_cast<std::size_t>(y) * info.canvas_width +
                                               static_cast<std::size_t>(x);
                        if (cutAway.size() <= at) {
                            cutAway.push_back(px[3] == 0);
                        }
                        if (cutAway[at]) {
                            exact = exact && px[3] == 0;
                            continue;
                        }
                    }
                    const int d[3] = {px[0] - plaxon::redOf(row[x]),
                                      px[1] - plaxon::greenOf(row[x]),
                                      px[2] - plaxon::blueOf(row[x])};
                    for (const int v : d) {
                        squares += v * v;
                        exact = exact && v == 0;
                    }
                    exact = exact && px[3] == 255;
                    samples += 3;
                }
            }
        }
    }
    const double mse = samples > 0 ? squares / static_cast<double>(samples) : 0;
    std::printf(
        "{\"decodedFrames\": %d, \"trueFrames\": %d, \"loop\": %u, \"exact\": %s, "
        "\"timed\": %s, \"psnr\": %s}\n",
        decoded, index, info.loop_count, exact ? "true" : "false", timed ? "true" : "false",
        mse == 0 ? "null" : std::to_string(10 * std::log10(255.0 * 255.0 / mse)).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "save") {
        const std::optional<int> quality =
            args.size() > 5 ? std::optional<int>(std::stoi(args[5])) : std::nullopt;
        return save(args[1], std::stoi(args[2]), std::stoi(args[3]), args[4], quality);
    }
    if ((args.size() == 4 || (args.size() == 5 && args[4] == "cut")) && args[0] == "compare") {
        return compare(args[1], args[2], std::stoi(args[3]), args.size() == 5);
    }
    std::cerr << "usage: webp-bench save FRAMES COUNT DELAY OUT [QUALITY]\n"
                 "       webp-bench compare WEBP FRAMES DELAY [cut]\n";
    return 2;
}
