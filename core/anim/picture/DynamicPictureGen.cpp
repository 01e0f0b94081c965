#include "core/anim/picture/DynamicPictureGen.h"

#include <algorithm>
#include <optional>

#include "core/anim/ScrollingFrames.h"
#include "core/anim/picture/PictureTiling.h"
#include "core/base/SaveLimits.h"
#include "core/image/Canvas.h"

namespace plaxon {

DynamicPictureGen::DynamicPictureGen() : GeneratorBase(200, 200, 200, 200, 0) {}

void DynamicPictureGen::setAngle(int degrees) {
    angle_ = std::max(degrees, 0);
}
void DynamicPictureGen::setSpeed(int speed) {
    speed_ = std::max(speed, 1);
}

void DynamicPictureGen::readKindSettings(AnimationSettings& settings) const {
    settings.angle = angle_;
    settings.speed = speed_;
    settings.picture = pictureFileName_;
}

void DynamicPictureGen::applyKindSettings(const AnimationSettings& settings) {
    setAngle(settings.angle);
    setSpeed(settings.speed);
    setPictureFileName(settings.picture);
}

Status DynamicPictureGen::checkTiles(std::int64_t tileWidth, std::int64_t tileHeight) const {
    const std::int64_t canvasWidth = tiledSide(width(), static_cast<int>(tileWidth));
    const std::int64_t canvasHeight = tiledSide(height(), static_cast<int>(tileHeight));
    if (Status fits = checkPictureSize(canvasWidth, canvasHeight, "The animation"); !fits)
        return fits;
    const ScrollPlan scroll = computeScrollPlan(static_cast<int>(canvasWidth),
                                                static_cast<int>(canvasHeight), angle_, speed_);
    if (Status count = checkFrameCount(scroll.frames); !count)
        return count;
    return checkFramePixels(canvasWidth, canvasHeight, scroll.frames);
}

Result<AnimationJob> DynamicPictureGen::prepareAnimation(const KeepGoing& keepGoing) {
    // A size refused says so as the save's own limit, not as a picture that does not load.
    std::optional<Error> refusedSize;
    const auto picture = Image::load(pictureFileName_, keepGoing,
                                     [this, &refusedSize](std::int64_t w, std::int64_t h) {
                                         Status fits = checkTiles(w, h);
                                         if (!fits)
                                             refusedSize = fits.error();
                                         return fits;
                                     });
    if (refusedSize)
        return *refusedSize;
    if (!picture) {
        return Error{"Cannot load the picture \"" + pictureFileName_ + "\": " + picture.message(),
                     picture.kind()};
    }
    const int tileWidth = picture->width();
    const int tileHeight = picture->height();
    // The header's size passed checkTiles before the decode; the size fields change only now.
    const std::int64_t canvasWidth = tiledSide(width(), tileWidth);
    const std::int64_t canvasHeight = tiledSide(height(), tileHeight);
    storeSize(static_cast<int>(canvasWidth), static_cast<int>(canvasHeight));

    Canvas tiled(width(), height());
    for (int x = 0; x < width(); x += tileWidth) {
        for (int y = 0; y < height(); y += tileHeight) {
            tiled.drawImage(picture.value(), Point{x, y});
        }
    }

    const std::optional<Image> working = workingMask();
    std::optional<Image> mask;
    if (working) {
        mask = frameMask(*working);
    }
    return scrollingAnimation(std::move(tiled), angle_, speed_, std::move(mask));
}

Image DynamicPictureGen::frameMask(const Image& workingMask) const {
    // The table shows the animation from its top-left corner, so the mask goes there.
    Canvas keep(width(), height(), kWhite);
    const int right = std::min(width(), workingMask.width());
    const int bottom = std::min(height(), workingMask.height());
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            keep.setPixel(x, y, workingMask.color(x, y));
        }
    }
    Image mask = Image::fromCanvas(keep);
    mask.reduceTo1();
    return mask;
}

}  // namespace plaxon
