#include "gui/anim/clouds/AnimFlowingColouds.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "core/anim/clouds/FlowingCloudsGen.h"
#include "gui/anim/AnimationHost.h"
#include "gui/ui/CColorBox.h"

namespace plaxon {

namespace {

// The boxes of "Cloud Color 1:" to "Cloud Color 5:".
constexpr std::array<QRect, FlowingCloudsGen::kColorCount> kCloudColorBoxes{{
    QRect{228, 34, 101, 75},
    QRect{228, 55, 101, 76},
    QRect{228, 76, 101, 82},
    QRect{228, 97, 101, 82},
    QRect{228, 118, 101, 75},
}};

}  // namespace

AnimFlowingColouds::AnimFlowingColouds(AnimationHost& host, QWidget* parent)
    : AnimationDialog(host, AnimationKind::FlowingClouds, QStringLiteral("Flowing Colouds"),
                      "animFlowingColouds", parent),
      gen_(host.generatorFor<FlowingCloudsGen>(AnimationKind::FlowingClouds)) {
    QLineEdit* width = addWidthField({95, 13, 40, 14});
    addLabelLeftOf("Width:", *width);
    QLineEdit* height = addHeightField({95, 32, 40, 14});
    addLabelLeftOf("Height:", *height);
    const auto field = [this](const char* name, const char* label, QRect at,
                              void (FlowingCloudsGen::*setter)(int)) {
        QLineEdit* edit = addNumberField(name, at, [this, setter](int v) { (gen_.*setter)(v); });
        if (label != nullptr)
            addLabelLeftOf(label, *edit);
        return edit;
    };
    QLineEdit* angle = field("angleEdit", nullptr, {38, 85, 40, 14}, &FlowingCloudsGen::setAngle);
    addLabelAbove("Animation Angle:", *angle);
    addAngleDial({92, 51, 60, 55}, *angle);
    QLineEdit* size =
        field("cloudSizeEdit", "Cloud Size:", {93, 114, 40, 14}, &FlowingCloudsGen::setCloudSize);
    QLineEdit* bumps = field("cloudBumpsEdit", "Cloud Bumps:", {93, 136, 40, 14},
                             &FlowingCloudsGen::setCloudBumps);
    QLineEdit* gradient = field("cloudGradientEdit", "Cloud Gradient:", {93, 158, 40, 14},
                                &FlowingCloudsGen::setCloudGradient);
    QLineEdit* distance = field("cloudDistanceEdit", "Cloud Distance:", {93, 180, 40, 14},
                                &FlowingCloudsGen::setCloudDistance);
    QComboBox* colorCount = addCountList("colorCountList", {93, 202, 40, 65}, 1, 5,
                                         [this](int count) { gen_.setColorCount(count); });
    addLabelLeftOf("Number of Colors:", *colorCount);
    QLineEdit* squeeze = field("cloudSqueezeEdit", "Cloud Squeeze:", {228, 139, 48, 14},
                               &FlowingCloudsGen::setCloudSqueeze);
    QLineEdit* speed =
        field("speedEdit", "Animation Speed:", {228, 160, 48, 14}, &FlowingCloudsGen::setSpeed);

    CColorBox* background =
        addColorBox("backgroundColorBox", {228, 13, 101, 75}, gen_.backgroundColor(),
                    [this](Rgb color) { gen_.setBackgroundColor(color); });
    addLabelLeftOf("Background Color:", *background);
    addNumberedColorBoxes(
        "cloudColor", "Cloud Color", kCloudColorBoxes,
        [this](int number) { return gen_.cloudColor(number); },
        [this](int number, Rgb color) { gen_.setCloudColor(number, color); });
    addDitherBox({228, 182, 57, 10});
    addCommandButtons({165, 218, 83, 14}, {259, 218, 50, 14}, {320, 218, 50, 14});
    orderTabs({"widthEdit",        "heightEdit",         "angleEdit",         "angleDial",
               "cloudSizeEdit",    "cloudBumpsEdit",     "cloudGradientEdit", "cloudDistanceEdit",
               "colorCountList",   "backgroundColorBox", "cloudColor1Box",    "cloudColor2Box",
               "cloudColor3Box",   "cloudColor4Box",     "cloudColor5Box",    "cloudSqueezeEdit",
               "speedEdit",        "ditherBox",          "formatList",        "qualityEdit",
               "motionList",       "timingList",         "saveButton",        "closeButton",
               "cellPatternButton"});

    if (reopened()) {
        showSettings();
    } else {
        width->setText(QStringLiteral("200"));
        height->setText(QStringLiteral("200"));
        angle->setText(QStringLiteral("315"));
        speed->setText(QStringLiteral("20"));
        size->setText(QStringLiteral("20"));
        bumps->setText(QStringLiteral("10"));
        gradient->setText(QStringLiteral("10"));
        squeeze->setText(QStringLiteral("20"));
        distance->setText(QStringLiteral("30"));
    }
    settle();
}

void AnimFlowingColouds::showSettings() {
    showSizeAndDither();
    showNumber("angleEdit", gen_.angle());
    showNumber("cloudSizeEdit", gen_.cloudSize());
    showNumber("cloudBumpsEdit", gen_.cloudBumps());
    showNumber("cloudGradientEdit", gen_.cloudGradient());
    showNumber("cloudDistanceEdit", gen_.cloudDistance());
    showCount("colorCountList", gen_.colorCount());
    showNumber("cloudSqueezeEdit", gen_.cloudSqueeze());
    showNumber("speedEdit", gen_.speed());
    showColor("backgroundColorBox", gen_.backgroundColor());
    for (int number = 1; number <= FlowingCloudsGen::kColorCount; ++number) {
        const std::string name = "cloudColor" + std::to_string(number) + "Box";
        showColor(name.c_str(), gen_.cloudColor(number));
    }
}

GeneratorBase& AnimFlowingColouds::generator() {
    return gen_;
}

}  // namespace plaxon
