/*
 * Creates the rows that the stripes dialogs have in common and fills them with stored or starting
 * values. A derived dialog passes its generator as StripesGenBase, so edits reach it through
 * callbacks that know only the base. It must call addSizeRows() and addStripesRows() before
 * showFirstSettings(), which uses the fields they create.
 */
#include "gui/anim/stripes/StripesDialog.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/anim/stripes/StripesGenBase.h"
#include "gui/ui/CColorBox.h"

namespace plaxon {

namespace {

// Shares its index with kColorBoxNames and Layout::colorBoxes: 0 is the background, and 1 to 5 are
// the stripe colours under their own numbers.
constexpr std::array<const char*, 6> kColorLabels{
    "Background Color:", "Stripe Color 1:", "Stripe Color 2:",
    "Stripe Color 3:",   "Stripe Color 4:", "Stripe Color 5:",
};
// The derived dialogs repeat these names in their tab orders, so a change here has to be made
// there too.
constexpr std::array<const char*, 6> kColorBoxNames{
    "backgroundColorBox", "stripeColor1Box", "stripeColor2Box",
    "stripeColor3Box",    "stripeColor4Box", "stripeColor5Box",
};

}  // namespace

void StripesDialog::addSizeRows(QRect width, QRect height) {
    addLabelLeftOf("Width:", *addWidthField(width));
    addLabelLeftOf("Height:", *addHeightField(height));
}

// The callbacks hold gen by reference and run long after this call, so the generator has to
// outlive the fields. The layout is read during the call and not kept.
void StripesDialog::addStripesRows(StripesGenBase& gen, const Layout& at) {
    addLabelLeftOf("Number of Stripes:",
                   *addCountList("stripeCountList", at.countList, 1, 5,
                                 [&gen](int count) { gen.setStripeCount(count); }));
    stripeWidthEdit_ = addNumberField("stripeWidthEdit", at.stripeWidth,
                                      [&gen](int width) { gen.setStripeWidth(width); });
    addLabelLeftOf("Stripes Width:", *stripeWidthEdit_);
    distanceEdit_ = addNumberField("stripeDistanceEdit", at.distance,
                                   [&gen](int distance) { gen.setStripeDistance(distance); });
    addLabelLeftOf("Stripes Distance:", *distanceEdit_);
    addCheckBox("backgroundStripesBox", "Background Stripes", at.backgroundStripes,
                [&gen](bool on) { gen.setBackgroundStripes(on); });
    speedEdit_ = addNumberField("speedEdit", at.speed, [&gen](int speed) { gen.setSpeed(speed); });
    addLabelLeftOf("Animation Speed:", *speedEdit_);

    addLabelLeftOf(kColorLabels[0],
                   *addColorBox(kColorBoxNames[0], at.colorBoxes[0], gen.backgroundColor(),
                                [&gen](Rgb color) { gen.setBackgroundColor(color); }));
    // The stripe number is also the array index, since place 0 belongs to the background. The
    // callback copies it, so the box for stripe 3 goes on setting stripe 3 after the loop has
    // moved on.
    for (int number = 1; number <= 5; ++number) {
        const auto i = static_cast<std::size_t>(number);
        addLabelLeftOf(
            kColorLabels[i],
            *addColorBox(kColorBoxNames[i], at.colorBoxes[i], gen.stripeColor(number),
                         [&gen, number](Rgb color) { gen.setStripeColor(number, color); }));
    }
}

void StripesDialog::showFirstSettings(const StripesGenBase& gen) {
    if (reopened()) {
        showStripesSettings(gen);
        return;
    }
    // Typed in, so the generators' own sizes give way to 120 × 120.
    widthEdit()->setText(QStringLiteral("120"));
    heightEdit()->setText(QStringLiteral("120"));
    // The three field pointers are null until addStripesRows() has run.
    stripeWidthEdit_->setText(QStringLiteral("5"));
    distanceEdit_->setText(QStringLiteral("5"));
    speedEdit_->setText(QStringLiteral("20"));
}

// Colours use the same numbering as at creation: index 0 for the background, then 1 to 5 for the
// stripes.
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
