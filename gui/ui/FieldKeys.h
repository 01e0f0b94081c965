#pragma once

#include <QObject>

namespace plaxon {

// Installed on the application, over the text fields: an Alt key combination that no access key
// or shortcut took never types its character, so a mistyped access key changes no value; and
// Undo and Redo keys reach the document's commands.
class FieldKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plaxon
