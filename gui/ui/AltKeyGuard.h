#pragma once

#include <QObject>

namespace plaxon {

// Installed on the application: an Alt key combination that no access key or shortcut took
// never types its character into a text field, so a mistyped access key changes no value.
class AltKeyGuard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plaxon
