#pragma once

#include "gui/app/FileChooser.h"

namespace plaxon {

// Asks through the standard file dialogs, which start in the folder used last, and a question
// box.
class DialogFileChooser : public FileChooser {
public:
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent, const QString& suggestedName) override;
    bool confirmReplace(QWidget* parent, const QStringList& existing) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& title) override;
};

}  // namespace plaxon
