#include "gui/ui/FieldKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace plaxon {

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QLineEdit*>(watched) == nullptr)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A field's own undo knows only its text; Undo and Redo go to the document, which
    // knows every setting. A modal window (a file chooser, a question) keeps its own.
    if (event->type() == QEvent::ShortcutOverride && QApplication::activeModalWidget() == nullptr &&
        (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))) {
        event->ignore();
        return true;
    }
    // Shortcuts and access keys are matched before the key press reaches a widget; what
    // arrives here found none. AltGr is no Alt: the characters it types still arrive.
    if (event->type() != QEvent::KeyPress)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key->text().isEmpty();
}

}  // namespace plaxon
