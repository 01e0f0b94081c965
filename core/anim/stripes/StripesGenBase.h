#pragma once

#include "core/anim/GeneratorBase.h"
#include "core/anim/stripes/StripePattern.h"

namespace plaxon {

// The settings the moving and the rotating stripes share: the stripe pattern and the speed,
// with their clamping setters.
class StripesGenBase : public GeneratorBase {
public:
    const StripePattern& pattern() const { return pattern_; }

    int stripeCount() const { return pattern_.stripeCount; }
    void setStripeCount(int count);  // kept within 1 to 5
    int stripeWidth() const { return pattern_.stripeWidth; }
    void setStripeWidth(int width);  // below 1 becomes 1
    int stripeDistance() const { return pattern_.stripeDistance; }
    void setStripeDistance(int distance);  // below 0 becomes 0
    Rgb backgroundColor() const { return pattern_.background; }
    void setBackgroundColor(Rgb color) { pattern_.background = color; }
    // Colours are numbered 1 to 5; other numbers are ignored.
    Rgb stripeColor(int number) const;
    void setStripeColor(int number, Rgb color);
    bool backgroundStripes() const { return pattern_.backgroundStripes; }
    void setBackgroundStripes(bool on) { pattern_.backgroundStripes = on; }
    int speed() const { return speed_; }
    void setSpeed(int speed);  // below 1 becomes 1

protected:
    StripesGenBase(int width, int height, int tableWidth, int tableHeight, int border,
                   StripePattern pattern);

    // The stripe pattern and the speed.
    void readKindSettings(AnimationSettings& settings) const override;
    void applyKindSettings(const AnimationSettings& settings) override;

    // A save raises slow speeds and keeps the raised value.
    void storeSpeed(int speed) { speed_ = speed; }

private:
    StripePattern pattern_;
    int speed_ = 20;
};

}  // namespace plaxon
