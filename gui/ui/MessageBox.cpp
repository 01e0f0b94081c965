/*
 * Shows modal message boxes with a single OK button; both public functions go through one helper
 * and differ only in the icon.
 */
#include "gui/ui/MessageBox.h"

#include <QMessageBox>

namespace plaxon {

namespace {

void show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("Plaxon"), text, QMessageBox::Ok, parent);
    // exec() blocks until the user closes the box, so the box can live on the stack.
    box.exec();
}

}  // namespace

void showMessage(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Warning, text);
}

void showInformation(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Information, text);
}

}  // namespace plaxon
