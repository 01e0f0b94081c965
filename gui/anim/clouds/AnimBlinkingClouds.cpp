/*
 * Builds the settings dialog for the blinking clouds and keeps its fields tied to a generator
 * obtained from the host. An edit travels from a field through a lambda to a setter of gen_; a
 * reopened dialog also goes the other way, from the getters to the fields. The constructor creates
 * the fields first, then either reads the generator back or types in starting values, and calls
 * settle() last. Fields are found again by object name, so the names given at creation must match
 * those in showSettings() and orderTabs().
 */
#include "gui/anim/clouds/AnimBlinkingClouds.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "gui/anim/AnimationHost.h"
#include "gui/ui/CColorBox.h"

namespace plaxon {

namespace {

// The boxes of "Cloud Color 1:" to "Cloud Color 5:".
constexpr std::array<QRect, BlinkingCloudsGen::kColorCount> kCloudColorBoxes{{
    QRect{232, 16, 101, 76},
    QRect{232, 37, 101, 76},
    QRect{232, 58, 101, 78},
    QRect{232, 79, 101, 77},
    QRect{232, 100, 101, 79},
}};

}  // namespace

// gen_ is a reference bound here, before the body runs, because the field callbacks and the colour
// getters below reach the generator through it.
AnimBlinkingClouds::AnimBlinkingClouds(AnimationHost& host, QWidget* parent)
    : AnimationDialog(host, AnimationKind::BlinkingClouds, QStringLiteral("Blinking Clouds"),
                      "animBlinkingClouds", parent),
      gen_(host.generatorFor<BlinkingCloudsGen>(AnimationKind::BlinkingClouds)) {
    QLineEdit* width = addWidthField({99, 16, 40, 14});
    addLabelLeftOf("Width:", *width);
    QLineEdit* height = addHeightField({99, 42, 40, 14});
    addLabelLeftOf("Height:", *height);
    QComboBox* colorCount = addCountList("colorCountList", {99, 68, 41, 74}, 2, 5,
                                         [this](int count) { gen_.setColorCount(count); });
    addLabelLeftOf("Number of Colors:", *colorCount);
    // Lets the six plain number fields share one pattern, with a member pointer naming the setter.
    // The inner lambda copies that pointer, since the parameter is gone by the time an edit
    // arrives.
    const auto field = [this](const char* name, const char* label, QRect at,
                              void (BlinkingCloudsGen::*setter)(int)) {
        QLineEdit* edit = addNumberField(name, at, [this, setter](int v) { (gen_.*setter)(v); });
        addLabelLeftOf(label, *edit);
        return edit;
    };
    QLineEdit* size =
        field("cloudSizeEdit", "Cloud Size:", {99, 92, 40, 14}, &BlinkingCloudsGen::setCloudSize);
    QLineEdit* bumps = field("cloudBumpsEdit", "Cloud Bumps:", {99, 118, 40, 14},
                             &BlinkingCloudsGen::setCloudBumps);
    QLineEdit* squeeze = field("cloudSqueezeEdit", "Cloud Squeeze:", {99, 144, 40, 14},
                               &BlinkingCloudsGen::setCloudSqueeze);
    QLineEdit* perSecond = field("cloudsPerSecondEdit", "Clouds Per Second:", {99, 170, 40, 14},
                                 &BlinkingCloudsGen::setCloudsPerSecond);
    QLineEdit* shift = field("colorShiftEdit", "Cloud Color shift:", {99, 195, 40, 14},
                             &BlinkingCloudsGen::setColorShift);
    QLineEdit* length = field("lengthEdit", "Animation Length:", {232, 123, 40, 14},
                              &BlinkingCloudsGen::setAnimationLength);
    addNumberedColorBoxes(
        "cloudColor", "Cloud Color", kCloudColorBoxes,
        [this](int number) { return gen_.cloudColor(number); },
        [this](int number, Rgb color) { gen_.setCloudColor(number, color); });
    addDitherBox({232, 146, 57, 10});
    addCommandButtons({165, 219, 76, 14}, {251, 219, 50, 14}, {311, 219, 50, 14});
    // The order is given by object name and differs from the order of creation: the length field
    // is made before the colour boxes but follows them here.
    orderTabs({"widthEdit",      "heightEdit",       "colorCountList",      "cloudSizeEdit",
               "cloudBumpsEdit", "cloudSqueezeEdit", "cloudsPerSecondEdit", "colorShiftEdit",
               "cloudColor1Box", "cloudColor2Box",   "cloudColor3Box",      "cloudColor4Box",
               "cloudColor5Box", "lengthEdit",       "ditherBox",           "formatList",
               "qualityEdit",    "saveButton",       "closeButton",         "cellPatternButton"});

    // Starting values are for a new dialog. Typed over a reopened one, they would replace the
    // settings that the generator kept.
    if (reopened()) {
        showSettings();
    } else {
        shift->setText(QStringLiteral("6"));
        perSecond->setText(QStringLiteral("10"));
        length->setText(QStringLiteral("10"));
        width->setText(QStringLiteral("200"));
        height->setText(QStringLiteral("200"));
        size->setText(QStringLiteral("10"));
        bumps->setText(QStringLiteral("10"));
        squeeze->setText(QStringLiteral("10"));
    }
    settle();
}

void AnimBlinkingClouds::showSettings() {
    showSizeAndDither();
    showCount("colorCountList", gen_.colorCount());
    showNumber("cloudSizeEdit", gen_.cloudSize());
    showNumber("cloudBumpsEdit", gen_.cloudBumps());
    showNumber("cloudSqueezeEdit", gen_.cloudSqueeze());
    showNumber("cloudsPerSecondEdit", gen_.cloudsPerSecond());
    showNumber("colorShiftEdit", gen_.colorShift());
    showNumber("lengthEdit", gen_.animationLength());
    // Counting starts at 1 because the box names and the generator's colours do: number 3 builds
    // "cloudColor3Box" and shows cloudColor(3). Hence the test is <= kColorCount, which takes in
    // the last colour.
    for (int number = 1; number <= BlinkingCloudsGen::kColorCount; ++number) {
        const std::string name = "cloudColor" + std::to_string(number) + "Box";
        showColor(name.c_str(), gen_.cloudColor(number));
    }
}

GeneratorBase& AnimBlinkingClouds::generator() {
    return gen_;
}

}  // namespace plaxon
