#pragma once

#include <QString>

class QWidget;

namespace plaxon {

// The program's one way of telling the user something went wrong: a warning with an OK button
// and the program's name as caption.
void showMessage(QWidget* parent, const QString& text);
// The same for something that went as asked, with the information icon.
void showInformation(QWidget* parent, const QString& text);

}  // namespace plaxon
