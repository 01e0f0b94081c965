// Makes the preview clips of the animation type chooser with the program's own generators:
// each generator saves a sample animation, and an even choice of its frames, reduced to one
// 8-bit palette, becomes an RLE8 AVI clip of 10 frames per second.
//
//     plaxon-make-clips <clip folder>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/clips/AviWriter.h"
#include "core/clips/PreviewClips.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/image/Palette.h"
#include "core/image/PpmFile.h"
#include "core/save/AnimationSave.h"

namespace {

using namespace plaxon;
namespace fs = std::filesystem;

// A fixed seed keeps the clips the same from build to build.
constexpr std::uint32_t kSeed = 20240;

// Saves the generator's animation at the clip's size to `scratch` and keeps every frame, cut
// to that size.
template <class Gen>
Result<std::vector<Canvas>> sampleFrames(Gen& gen, const fs::path& scratch) {
    gen.setWidth(kPreviewClipWidth);
    gen.setHeight(kPreviewClipHeight);
    gen.setAnimationPath(scratch.string());
    std::vector<Canvas> frames;
    SaveOptions options;
    options.frameObserver = [&frames](const Canvas& frame, int /*index*/) {
        // Each kept frame has exactly the clip's size, which clipOf counts on when it sets the
        // clip's width and height.
        Canvas clipped(kPreviewClipWidth, kPreviewClipHeight, kBlack);
        clipped.copyFrom(frame, Rect{0, 0, kPreviewClipWidth, kPreviewClipHeight}, Point{0, 0});
        frames.push_back(std::move(clipped));
    };
    const Result<SaveSummary> saved = saveAnimation(gen, options);
    std::error_code ignored;
    // The saved file is only a by-product, since the clips are made from the frames the observer
    // collected. It is removed whether or not the save succeeded, before the next sample uses the
    // same path.
    fs::remove(scratch, ignored);
    if (!saved) {
        return Error{saved.message()};
    }
    return frames;
}

// `count` frames spread evenly over the loop, reduced to one palette.
Result<AviClip> clipOf(const std::vector<Canvas>& frames, int count) {
    // With no frames, the index computed below would be 0 and read past the end of the vector.
    if (frames.empty()) {
        return Error{"the sample animation has no frames"};
    }
    const auto total = frames.size();
    std::vector<const Canvas*> chosen;
    PaletteBuilder colors;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the steps even: 10 out of 25 frames gives indices 0,
        // 2, 5, 7 and so on up to 22. With fewer frames than `count`, some are repeated: 10 out of
        // 4 starts 0, 0, 0, 1, 1.
        const Canvas& frame =
            frames[static_cast<std::size_t>(i) * total / static_cast<std::size_t>(count)];
        // The pointers refer into `frames`, which must stay unchanged until the clip is built.
        chosen.push_back(&frame);
        // The colours of all chosen frames must be collected before the palette is built, because
        // every frame is reduced to that one palette. This is why the frames are walked twice.
        if (Status added = colors.add(frame); !added) {
            return Error{added.message()};
        }
    }
    const Result<Palette> palette = colors.build();
    if (!palette) {
        return Error{palette.message()};
    }
    AviClip clip;
    clip.width = kPreviewClipWidth;
    clip.height = kPreviewClipHeight;
    for (const Canvas* frame : chosen) {
        Image image = Image::fromCanvas(*frame);
        image.reduceTo8(palette.value(), !colors.exact());
        AviFrame out;
        out.pixels.reserve(static_cast<std::size_t>(image.width()) *
                           static_cast<std::size_t>(image.height()));
        // Copying exactly one width of indices per row packs the frame without gaps, top row
        // first.
        for (int y = 0; y < image.height(); ++y) {
            const std::uint8_t* row = image.indexRow(y);
            out.pixels.insert(out.pixels.end(), row, row + image.width());
        }
        const std::vector<Rgb>& entries = image.palette();
        // Both sizes limit the copy, so a shorter image palette leaves the remaining entries as
        // AviFrame initialised them.
        for (std::size_t i = 0; i < entries.size() && i < out.palette.size(); ++i) {
            out.palette[i] = entries[i];
        }
        clip.frames.push_back(std::move(out));
    }
    return clip;
}

// The picture the dynamic picture clip slides: a sun over hills.
Status drawPicture(const fs::path& path) {
    constexpr int width = 50;
    constexpr int height = 40;
    Canvas picture(width, height, makeRgb(120, 190, 255));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // y grows downwards, so the ground begins lowest near x = 12 (y = 33) and highest near
            // x = 37 (y = 23). One full sine period spans the width, so the hill line is at 28 at
            // both ends and meets itself when the picture is repeated sideways.
            const double hill = 28 + 5 * std::sin(x * 2 * 3.14159 / width);
            // The sun is a disc around (15, 12) that ends above y = 19, so it never touches the
            // hills, whose line stays at 23 or below in the picture.
            const double sun = std::hypot(x - 15.0, y - 12.0);
            if (y > hill) {
                picture.setPixel(x, y, makeRgb(40, 150, 60));
            } else if (sun < 7) {
                picture.setPixel(x, y, makeRgb(255, 210, 40));
            }
        }
    }
    return writePpm(picture, path.string());
}

Result<std::vector<Canvas>> movingStripes(const fs::path& scratch) {
    MovingStripesGen gen;
    gen.setStripeCount(3);
    gen.setStripeWidth(8);
    gen.setStripeDistance(6);
    return sampleFrames(gen, scratch);
}

Result<std::vector<Canvas>> rotatingStripes(const fs::path& scratch) {
    RotatingStripesGen gen;
    gen.setStripeCount(3);
    return sampleFrames(gen, scratch);
}

Result<std::vector<Canvas>> blinkingClouds(const fs::path& scratch) {
    BlinkingCloudsGen gen;
    gen.setSeed(kSeed);
    gen.setColorCount(3);
    gen.setAnimationLength(2);
    return sampleFrames(gen, scratch);
}

Result<std::vector<Canvas>> flowingClouds(const fs::path& scratch) {
    FlowingCloudsGen gen;
    gen.setSeed(kSeed);
    gen.setColorCount(3);
    return sampleFrames(gen, scratch);
}

Result<std::vector<Canvas>> dynamicPicture(const fs::path& scratch) {
    // replace_extension changes the path it is called on, so it works on a copy: .sample.gif gives
    // .sample.ppm in the same folder.
    const fs::path picture = fs::path(scratch).replace_extension(".ppm");
    if (Status drawn = drawPicture(picture); !drawn) {
        return Error{drawn.message()};
    }
    DynamicPictureGen gen;
    gen.setPictureFileName(picture.string());
    Result<std::vector<Canvas>> frames = sampleFrames(gen, scratch);
    std::error_code ignored;
    // The generator was given only the file's name, so the picture has to stay on disk until
    // sampleFrames returns. It is then removed on success and failure alike.
    fs::remove(picture, ignored);
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plaxon-make-clips <clip folder>\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path scratch = folder / ".sample.gif";

    // In the chooser's order.
    const std::array<Result<std::vector<Canvas>> (*)(const fs::path&), kPreviewClips.size()>
        samples{movingStripes, rotatingStripes, blinkingClouds, flowingClouds, dynamicPicture};
    bool ok = true;
    for (std::size_t i = 0; i < kPreviewClips.size(); ++i) {
        const PreviewClip& entry = kPreviewClips[i];
        const fs::path path = folder / std::string(entry.fileName);
        // samples and kPreviewClips are matched by index alone, so a change of order in one must
        // be made in the other. A new clip entry also needs its function here, or the array holds
        // a null pointer at that place.
        const Result<std::vector<Canvas>> frames = samples[i](scratch);
        // A failed step hands its message on, so the report below names the first thing that went
        // wrong for this clip.
        Result<AviClip> clip = frames ? clipOf(frames.value(), entry.frames)
                                      : Result<AviClip>(Error{frames.message()});
        const Status written = clip ? writeAvi(path.string(), clip.value()) : clip.status();
        if (!written) {
            std::fprintf(stderr, "plaxon-make-clips: %s: %s\n", path.c_str(),
                         written.message().c_str());
            // The loop goes on to the remaining clips, so one run reports every failure and still
            // ends with exit code 1.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
