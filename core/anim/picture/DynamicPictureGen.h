#pragma once

#include <memory>

#include <string>

#include "core/anim/AnimationPlan.h"
#include "core/anim/GeneratorBase.h"
#include "core/base/Status.h"
#include "core/image/Image.h"

namespace plaxon {

// A picture file repeated side by side over the animation and slid in one direction, back at
// its starting place at the end of the loop.
class DynamicPictureGen : public GeneratorBase {
public:
    DynamicPictureGen();
    std::unique_ptr<GeneratorBase> clone() const override {
        return std::make_unique<DynamicPictureGen>(*this);
    }

    int angle() const { return angle_; }
    void setAngle(int degrees);  // below 0 becomes 0
    int speed() const { return speed_; }
    void setSpeed(int speed);  // below 1 becomes 1
    const std::string& pictureFileName() const { return pictureFileName_; }
    void setPictureFileName(std::string path) { pictureFileName_ = std::move(path); }

    // Loads the picture and enlarges the size to whole tiles (stored back, so a second save
    // adds a tile each way) for the frames, which slide the tiles. A picture that cannot be
    // loaded leaves the size as it was.
    Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing) override;

protected:
    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

private:
    // Whether a picture of tileWidth x tileHeight makes an animation within the save's limits:
    // checked from the picture's header, so a small file declaring a huge size is never decoded.
    Status checkTiles(std::int64_t tileWidth, std::int64_t tileHeight) const;
    // Black where the table's cell mask cuts a frame away; the rest of the frame, the part
    // beyond the table included, stays.
    Image frameMask(const Image& workingMask) const;

    int angle_ = 315;
    int speed_ = 30;
    std::string pictureFileName_;
};

}  // namespace plaxon
