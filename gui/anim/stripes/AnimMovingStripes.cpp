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
    QLineEdit* width = addWidthField({85, 19, 40, 14});
    addLabel("Width:", 57, 21);
    QLineEdit* height = addHeightField({86, 36, 40, 14});
    addLabel("Height:", 57, 39);
    addLabel("Animation Angle:", 15, 76);
    angleEdit_ =
        addNumberField("angleEdit", {23, 91, 40, 14}, [this](int angle) { gen_.setAngle(angle); });
    addAngleDial({73, 59, 60, 55}, *angleEdit_);

    const Fields rows = addStripesRows(
        gen_,
        {
            .countList = {83, 121, 43, 66},
            .countLabel = {18, 124},
            .stripeWidth = {84, 147, 40, 14},
            .stripeWidthLabel = {31, 150},
            .distance = {84, 169, 40, 14},
            .distanceLabel = {25, 172},
            .backgroundStripes = {49, 192, 79, 10},
            .speed = {227, 154, 40, 14},
            .speedLabel = {166, 157},
            .colorBoxes = {{{226, 19, 101, 77},
                            {226, 40, 101, 81},
                            {226, 61, 101, 82},
                            {226, 83, 101, 76},
                            {226, 109, 101, 75},
                            {226, 131, 101, 81}}},
            .colorLabels = {{{160, 21}, {173, 43}, {173, 64}, {173, 88}, {173, 112}, {173, 133}}},
        });
    addDitherBox({228, 177, 57, 10});
    connect(addButton("tileButton", "Tile", {147, 220, 50, 14}), &QPushButton::clicked, this,
            &AnimMovingStripes::tile);
    addCommandButtons({207, 220, 83, 14}, {300, 220, 50, 14}, {360, 220, 50, 14});

    if (reopened()) {
        showStripesSettings(gen_);
        showNumber("angleEdit", gen_.angle());
    } else {
        angleEdit_->setText(QStringLiteral("315"));
        width->setText(QStringLiteral("120"));
        height->setText(QStringLiteral("120"));
        rows.stripeWidth->setText(QStringLiteral("5"));
        rows.distance->setText(QStringLiteral("5"));
        rows.speed->setText(QStringLiteral("20"));
    }
    settle();
}

GeneratorBase& AnimMovingStripes::generator() {
    return gen_;
}

Result<SaveSummary> AnimMovingStripes::saveGenerator(const SaveOptions& options) {
    return gen_.save(options);
}

void AnimMovingStripes::afterSave() {
    gen_.setDither(ditherBox()->isChecked());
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
