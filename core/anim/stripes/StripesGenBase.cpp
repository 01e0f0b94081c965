/*
 * Holds the pattern and speed behind setters that force values into range. Applying stored
 * settings goes through the same setters, so loaded values meet the same limits as ones set
 * directly. Later arithmetic depends on this: a width of at least 1 keeps the cycle length above
 * 0, which the rotating layout divides by.
 */
#include "core/anim/stripes/StripesGenBase.h"

#include <algorithm>
#include <utility>

namespace plaxon {

StripesGenBase::StripesGenBase(int width, int height, int tableWidth, int tableHeight, int border,
                               StripePattern pattern)
    : GeneratorBase(width, height, tableWidth, tableHeight, border), pattern_(std::move(pattern)) {}

void StripesGenBase::setStripeCount(int count) {
    // Lowering the count leaves the colours beyond it in place, so they return when it is raised
    // again.
    pattern_.stripeCount = std::clamp(count, 1, kMaxStripeColors);
}

void StripesGenBase::setStripeWidth(int width) {
    pattern_.stripeWidth = std::max(width, 1);
}

void StripesGenBase::setStripeDistance(int distance) {
    pattern_.stripeDistance = std::max(distance, 0);
}

Rgb StripesGenBase::stripeColor(int number) const {
    if (number < 1 || number > kMaxStripeColors)
        return kBlack;
    return pattern_.colors[static_cast<std::size_t>(number - 1)];
}

void StripesGenBase::setStripeColor(int number, Rgb color) {
    if (number < 1 || number > kMaxStripeColors)
        return;
    pattern_.colors[static_cast<std::size_t>(number - 1)] = color;
}

void StripesGenBase::setSpeed(int speed) {
    // This floor is lower than kMinStripeSpeed, so a speed of 1 or 2 is kept until a save raises
    // it.
    speed_ = std::max(speed, 1);
}

void StripesGenBase::readKindSettings(AnimationSettings& s) const {
    s.speed = speed();
    s.stripes = stripeCount();
    s.stripeWidth = stripeWidth();
    s.stripeDistance = stripeDistance();
    s.backgroundStripes = backgroundStripes();
    s.backgroundColor = backgroundColor();
    // Copies all five colours whatever the stripe count, so unused ones survive a round trip.
    for (int number = 1; number <= kMaxStripeColors; ++number)
        s.stripeColors[static_cast<std::size_t>(number - 1)] = stripeColor(number);
}

void StripesGenBase::applyKindSettings(const AnimationSettings& s) {
    setSpeed(s.speed);
    setStripeCount(s.stripes);
    setStripeWidth(s.stripeWidth);
    setStripeDistance(s.stripeDistance);
    setBackgroundStripes(s.backgroundStripes);
    setBackgroundColor(s.backgroundColor);
    for (int number = 1; number <= kMaxStripeColors; ++number)
        setStripeColor(number, s.stripeColors[static_cast<std::size_t>(number - 1)]);
}

}  // namespace plaxon
