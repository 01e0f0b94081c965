#include "gui/ui/AltKeyGuard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace plaxon {

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    // Shortcuts and access keys are matched before the key press reaches a widget; what
    // arrives here found none. AltGr is no Alt: the characters it types still arrive.
    if (event->type() != QEvent::KeyPress || qobject_cast<QLineEdit*>(watched) == nullptr)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key->text().isEmpty();
}

}  // namespace plaxon
