#include "gui/anim/stripes/StripesDialog.h"

#include <QLineEdit>

#include "core/anim/stripes/StripesGenBase.h"

namespace plaxon {

namespace {

constexpr std::array<const char*, 6> kColorLabels{
    "Background Color:", "Stripe Color 1:", "Stripe Color 2:",
    "Stripe Color 3:",   "Stripe Color 4:", "Stripe Color 5:",
};
constexpr std::array<const char*, 6> kColorBoxNames{
    "backgroundColorBox", "stripeColor1Box", "stripeColor2Box",
    "stripeColor3Box",    "stripeColor4Box", "stripeColor5Box",
};

}  // namespace

StripesDialog::Fields StripesDialog::addStripesRows(StripesGenBase& gen, const Layout& at) {
    addCountList("stripeCountList", at.countList, 1, 5,
                 [&gen](int count) { gen.setStripeCount(count); });
    addLabel("Number of Stripes:", at.countLabel.x(), at.countLabel.y());
    Fields fields{};
    fields.stripeWidth = addNumberField("stripeWidthEdit", at.stripeWidth,
                                        [&gen](int width) { gen.setStripeWidth(width); });
    addLabel("Stripes Width:", at.stripeWidthLabel.x(), at.stripeWidthLabel.y());
    fields.distance = addNumberField("stripeDistanceEdit", at.distance,
                                     [&gen](int distance) { gen.setStripeDistance(distance); });
    addLabel("Stripes Distance:", at.distanceLabel.x(), at.distanceLabel.y());
    addCheckBox("backgroundStripesBox", "Background Stripes", at.backgroundStripes,
                [&gen](bool on) { gen.setBackgroundStripes(on); });
    fields.speed =
        addNumberField("speedEdit", at.speed, [&gen](int speed) { gen.setSpeed(speed); });
    addLabel("Animation Speed:", at.speedLabel.x(), at.speedLabel.y());

    addColorBox(kColorBoxNames[0], at.colorBoxes[0],
                [&gen](Rgb color) { gen.setBackgroundColor(color); });
    for (int number = 1; number <= 5; ++number) {
        const auto i = static_cast<std::size_t>(number);
        addColorBox(kColorBoxNames[i], at.colorBoxes[i],
                    [&gen, number](Rgb color) { gen.setStripeColor(number, color); });
    }
    for (std::size_t i = 0; i < kColorLabels.size(); ++i)
        addLabel(kColorLabels[i], at.colorLabels[i].x(), at.colorLabels[i].y());
    return fields;
}

void StripesDialog::showStripesSettings(const StripesGenBase& gen) {
    showSizeAndDither();
    showCount("stripeCountList", gen.stripeCount());
    showNumber("stripeWidthEdit", gen.stripeWidth());
    showNumber("stripeDistanceEdit", gen.stripeDistance());
    showChecked("backgroundStripesBox", gen.backgroundStripes());
    showNumber("speedEdit", gen.speed());
    showColor(kColorBoxNames[0], gen.backgroundColor());
    for (int number = 1; number <= 5; ++number)
        showColor(kColorBoxNames[static_cast<std::size_t>(number)], gen.stripeColor(number));
}

}  // namespace plaxon
