#include "gui/app/LockIndicators.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include "gui/app/KeyboardLocks.h"

namespace plaxon {

bool LockIndicators::available() {
    return queryLockStates().has_value();
}

LockIndicators::LockIndicators(QStatusBar& statusBar, QObject* parent) : QObject(parent) {
    if (!available())
        return;
    const std::array<const char*, 3> names{"CAP", "NUM", "SCRL"};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(&statusBar);
        pane->setObjectName(QLatin1String(names[i]));
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar.addPermanentWidget(pane);
        panes_[i] = pane;
    }
    qGuiApp->installEventFilter(this);
    refresh();
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease || type == QEvent::ApplicationActivate)
        refresh();
    return QObject::eventFilter(watched, event);
}

void LockIndicators::refresh() {
    const std::optional<LockStates> states = queryLockStates();
    if (!states || panes_[0] == nullptr)
        return;
    panes_[0]->setText(states->caps ? QStringLiteral("CAP") : QString());
    panes_[1]->setText(states->num ? QStringLiteral("NUM") : QString());
    panes_[2]->setText(states->scroll ? QStringLiteral("SCRL") : QString());
}

}  // namespace plaxon
