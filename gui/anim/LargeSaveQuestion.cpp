#include "gui/anim/LargeSaveQuestion.h"

#include <QMessageBox>

#include "core/save/SizeEstimate.h"

namespace plaxon {

PlanCheck askBeforeLargeSave(QWidget* parent, bool& declined) {
    return [parent, &declined](const AnimationPlan& plan, const ExpectedBytes& expected) -> Status {
        const std::int64_t bytes = bytesToConfirm(plan, expected);
        if (bytes == 0)
            return Status::ok();
        QMessageBox question(
            QMessageBox::Question, QStringLiteral("Plaxon"),
            QStringLiteral("The animation would take about %1 on disk. Save it anyway?")
                .arg(QString::fromStdString(byteSizeText(bytes))),
            QMessageBox::Yes | QMessageBox::No, parent);
        question.setObjectName(QStringLiteral("largeAnimationQuestion"));
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() == QMessageBox::Yes)
            return Status::ok();
        declined = true;
        return stoppedError();
    };
}

}  // namespace plaxon
