#include "gui/anim/picture/AnimDynamicPicture.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/anim/picture/DynamicPictureGen.h"
#include "core/image/Image.h"
#include "gui/anim/AnimationHost.h"
#include "gui/ui/FileDialogs.h"

namespace plaxon {

AnimDynamicPicture::AnimDynamicPicture(AnimationHost& host, QWidget* parent)
    : AnimationDialog(host, AnimationKind::DynamicPicture, QStringLiteral("Dynamic Picture"),
                      "animDynamicPicture", parent),
      gen_(host.generatorFor<DynamicPictureGen>(AnimationKind::DynamicPicture)),
      choosePicture_([](QWidget* owner) {
          return askFileToOpen(owner, QStringLiteral("Picture"), pictureFilter());
      }) {
    fileNameEdit_ = addTextField("fileNameEdit", {153, 32, 66, 14}, [this](const QString& text) {
        gen_.setPictureFileName(text.toStdString());
    });
    addLabelLeftOf("File Name:", *fileNameEdit_);
    connect(addButton("browseButton", "Browse...", {226, 32, 41, 14}), &QPushButton::clicked, this,
            &AnimDynamicPicture::browse);
    QLineEdit* width = addWidthField({153, 55, 66, 14});
    addLabelLeftOf("Width:", *width);
    QLineEdit* height = addHeightField({153, 78, 66, 14});
    addLabelLeftOf("Height:", *height);
    QLineEdit* angle = addNumberField("angleEdit", {94, 137, 42, 14},
                                      [this](int degrees) { gen_.setAngle(degrees); });
    addLabelAbove("Animation Angle:", *angle);
    addAngleDial({152, 105, 60, 55}, *angle);
    QLineEdit* speed = addNumberField("speedEdit", {153, 168, 66, 14},
                                      [this](int value) { gen_.setSpeed(value); });
    addLabelLeftOf("Animation Speed:", *speed);
    addDitherBox({153, 192, 57, 10});
    addCommandButtons({177, 220, 85, 14}, {275, 220, 50, 14}, {339, 220, 50, 14});
    orderTabs({"fileNameEdit", "browseButton", "widthEdit", "heightEdit", "angleEdit", "angleDial",
               "speedEdit", "ditherBox", "formatList", "qualityEdit", "motionList", "timingList",
               "saveButton", "closeButton", "cellPatternButton"});

    if (reopened()) {
        showSettings();
    } else {
        angle->setText(QStringLiteral("315"));
        width->setText(QStringLiteral("200"));
        height->setText(QStringLiteral("200"));
        speed->setText(QStringLiteral("30"));
    }
    settle();
}

void AnimDynamicPicture::showSettings() {
    showSizeAndDither();
    showText("fileNameEdit", QString::fromStdString(gen_.pictureFileName()));
    showNumber("angleEdit", gen_.angle());
    showNumber("speedEdit", gen_.speed());
}

GeneratorBase& AnimDynamicPicture::generator() {
    return gen_;
}

bool AnimDynamicPicture::readyToSave() {
    if (fileNameEdit_->text().isEmpty()) {
        tell(QStringLiteral("Fill the filename to load"));
        return false;
    }
    return true;
}

void AnimDynamicPicture::browse() {
    const QString chosen = choosePicture_(this);
    if (!chosen.isEmpty()) {
        fileNameEdit_->setText(chosen);
        gen_.setPictureFileName(chosen.toStdString());
        // The animation takes the picture's size; a file that is no picture changes nothing.
        if (const Result<Image> picture = Image::load(chosen.toStdString())) {
            gen_.setWidth(picture->width());
            gen_.setHeight(picture->height());
            retype(*widthEdit(), QString::number(picture->width()));
            retype(*heightEdit(), QString::number(picture->height()));
        }
    }
    update();
}

}  // namespace plaxon
