#include "gui/app/DialogFileChooser.h"

#include <QMessageBox>

#include "gui/ui/AccessKeys.h"
#include "gui/ui/FileDialogs.h"

namespace plaxon {

QString DialogFileChooser::openFileName(QWidget* parent) {
    return askFileToOpen(parent, QStringLiteral("Open"), designFilter());
}

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& suggestedName) {
    return askFileToSave(parent, QStringLiteral("Save As"), suggestedName);
}

bool DialogFileChooser::confirmReplace(QWidget* parent, const QStringList& existing) {
    const QString text = QStringLiteral("These files already exist:\n\n") +
                         existing.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\nDo you want to replace them?");
    return QMessageBox::question(parent, QStringLiteral("Plaxon"), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

FileChooser::SaveChoice DialogFileChooser::askSaveChanges(QWidget* parent, const QString& title) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plaxon"),
                    QStringLiteral("Save changes to %1?").arg(title),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    assignAccessKeys(box);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == QMessageBox::Save)
        return SaveChoice::Save;
    if (answer == QMessageBox::Discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

}  // namespace plaxon
