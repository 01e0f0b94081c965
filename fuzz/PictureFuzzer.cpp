// Any bytes as the Dynamic Picture's picture file: loaded through the image layer (PNG, JPEG,
// GIF, WebP, BMP, PPM and PGM), then, when small, put through what the picture animation does with
// it: drawn, reduced, cut, saved as a GIF and animated.

#include <cstddef>
#include <cstdint>

#include "core/anim/picture/DynamicPictureGen.h"
#include "core/gif/StillGif.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/save/AnimationSave.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Larger pictures are only decoded: the rest of the work grows with their size.
constexpr long long kMaxWorkedPixels = 64 * 64;
constexpr long long kMaxAnimatedPixels = 16 * 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plaxon;
    static const fuzz::FuzzFolder folder;
    const std::string path = folder.write("picture", data, size);
    if (!fuzz::decodesWithinBudget(path)) {
        return 0;
    }
    Result<Image> loaded = Image::load(path);
    if (!loaded) {
        return 0;
    }
    const Image& picture = loaded.value();
    if (picture.empty() ||
        static_cast<long long>(picture.width()) * picture.height() > kMaxWorkedPixels) {
        return 0;
    }

    Canvas canvas(40, 30, kWhite);
    canvas.drawImage(picture, Point{-3, 5});
    canvas.drawImage(picture, Rect{2, 1, 37, 29});

    Image reduced = picture;
    reduced.reduceTo8(true);
    reduced.setTransparentIndex(0);
    (void)saveStillGif(reduced, folder.file("reduced.gif"));
    Image mask = picture;
    mask.reduceTo1();
    reduced.mixMask(mask);
    reduced.mixXor(mask, 1, -2);
    if (static_cast<long long>(picture.width()) * picture.height() > kMaxAnimatedPixels) {
        return 0;
    }

    DynamicPictureGen gen;
    gen.setPictureFileName(path);
    gen.setAnimationPath(folder.file("picture.gif"));
    gen.setWidth(8);
    gen.setHeight(8);
    gen.setSpeed(40);
    gen.setAngle(picture.width() * 7 % 361);
    (void)saveAnimation(gen);
    return 0;
}
