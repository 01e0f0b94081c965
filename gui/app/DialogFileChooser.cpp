#include "gui/app/DialogFileChooser.h"

#include <QFileDialog>
#include <QMessageBox>

namespace plaxon {

QString DialogFileChooser::openFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Open"), QString(),
        QStringLiteral("Plaxon designs and pages (*.plaxon *.htm *.html);;All files (*)"));
}

QString DialogFileChooser::saveFileName(QWidget* parent) {
    // The dialog would only ask about the name typed; the save asks about all its files.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), QString(), QString(),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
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
    const QMessageBox::StandardButton answer = QMessageBox::question(
        parent, QStringLiteral("Plaxon"), QStringLiteral("Save changes to %1?").arg(title),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return SaveChoice::Save;
    if (answer == QMessageBox::Discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

}  // namespace plaxon
