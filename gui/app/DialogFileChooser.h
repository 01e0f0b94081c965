#pragma once

#include "gui/app/FileChooser.h"

namespace plaxon {

// Asks through the standard file dialogs and a question box.
class DialogFileChooser : public FileChooser {
public:
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent) override;
    bool confirmReplace(QWidget* parent, const QStringList& existing) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& title) override;
};

}  // namespace plaxon
