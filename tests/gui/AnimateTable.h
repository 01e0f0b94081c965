#pragma once

// What the window tests of the animation dialogs share: opening a dialog as a user does, and
// reaching its controls by name.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtGlobal>

#include "gui/anim/AnimationDialog.h"
#include "gui/anim/AnmType.h"
#include "gui/app/TableWorkspace.h"

namespace plaxon::test {

// Runs Animate Table on `workspace` and picks the chooser's row `row` with "Next": the dialog
// that opened, or null.
inline AnimationDialog* animateTable(TableWorkspace& workspace, int row) {
    QTimer::singleShot(0, [row] {
        auto* chooser = qobject_cast<AnmType*>(QApplication::activeModalWidget());
        if (chooser == nullptr)
            return;
        chooser->findChild<QListWidget*>(QStringLiteral("typeList"))->setCurrentRow(row);
        chooser->findChild<QPushButton*>(QStringLiteral("nextButton"))->click();
    });
    workspace.animateTable();
    return qobject_cast<AnimationDialog*>(workspace.activeAnimationDialog());
}

// The control named `name` in `parent`; a test without it cannot go on.
template <class T>
T& namedControl(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("No control %s", name);
    return *found;
}

}  // namespace plaxon::test
