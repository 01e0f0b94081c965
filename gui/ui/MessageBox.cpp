#include "gui/ui/MessageBox.h"

#include <QMessageBox>

namespace plaxon {

void showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Plaxon"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace plaxon
