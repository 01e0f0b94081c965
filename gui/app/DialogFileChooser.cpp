#include "gui/app/DialogFileChooser.h"

#include <QFileDialog>
#include <QMessageBox>

namespace plaxon {

QString DialogFileChooser::openFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), QString(),
                                        QStringLiteral("All Files (*)"));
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

}  // namespace plaxon
