#include "gui/anim/stripes/AnimMovingStripes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/anim/stripes/MovingStripesGen.h"
#include "gui/anim/AnimationHost.h"

namespace plaxon {

AnimMovingStripes::AnimMovingStripes(AnimationHost& host, QWidget* parent)
    : StripesDialog(host, AnimationKind::MovingStripes, QStringLiteral("Moving Stripes"),
                    "animMovingStripes", parent),
      gen_(host.generatorFor<MovingStripesGen>(AnimationKind::MovingStripes)) {
    addSizeRows({85, 19, 40, 14}, {85, 37, 40, 14});
    angleEdit_ =
        addNumberField("angleEdit", {23, 91, 40, 14}, [this](int angle) { gen_.setAngle(angle); });
    addLabelAbove("Animation Angle:", *angleEdit_);
    addAngleDial({77, 59, 60, 55}, *angleEdit_);

    addStripesRows(gen_, {
                             .countList = {85, 121, 43, 66},
                             .stripeWidth = {85, 147, 40, 14},
                             .distance = {85, 169, 40, 14},
                             .backgroundStripes = {49, 192, 79, 10},
                             .speed = {226, 154, 40, 14},
                             .colorBoxes = {{{226, 19, 101, 77},
                                             {226, 41, 101, 81},
                                             {226, 63, 101, 82},
                                             {226, 85, 101, 76},
                                             {226, 107, 101, 75},
                                             {226, 129, 101, 81}}},
                         });
    addDitherBox({226, 177, 57, 10});
    connect(addButton("tileButton", "Tile", {147, 220, 50, 14}), &QPushButton::clicked, this,
            &AnimMovingStripes::tile);
    addCommandButtons({207, 220, 83, 14}, {300, 220, 50, 14}, {360, 220, 50, 14});
    orderTabs(
        {"widthEdit",          "heightEdit",      "angleEdit",          "angleDial",
         "stripeCountList",    "stripeWidthEdit", "stripeDistanceEdit", "backgroundStripesBox",
         "backgroundColorBox", "stripeColor1Box", "stripeColor2Box",    "stripeColor3Box",
         "stripeColor4Box",    "stripeColor5Box", "speedEdit",          "ditherBox",
         "formatList",         "qualityEdit",     "motionList",         "timingList",
         "tileButton",         "saveButton",      "closeButton",        "cellPatternButton"});

    if (reopened()) {
        showNumber("angleEdit", gen_.angle());
    } else {
        angleEdit_->setText(QStringLiteral("315"));
    }
    showFirstSettings(gen_);
    settle();
}

GeneratorBase& AnimMovingStripes::generator() {
    return gen_;
}

void AnimMovingStripes::afterSave() {
    changeOutput(&OutputSettings::dither, ditherBox()->isChecked());
}

void AnimMovingStripes::tile() {
    gen_.tile();
    // Through the fields again, whose setters raise a size below 5.
    retype(*widthEdit(), QString::number(gen_.width()));
    retype(*heightEdit(), QString::number(gen_.height()));
    retype(*angleEdit_, QString::number(gen_.angle()));
    update();
}

}  // namespace plaxon
