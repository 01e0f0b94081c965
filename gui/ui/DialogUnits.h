#pragma once

#include <QRect>

class QWidget;

namespace plaxon {

// Converts the dialog units that lay out the program's dialogs into pixels of the dialog's font:
// a horizontal unit is a quarter of the average character width, a vertical one an eighth of
// the character height, so a dialog keeps its arrangement at any font size.
class DialogUnits {
public:
    explicit DialogUnits(const QWidget& dialog);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int left, int top, int width, int height) const;

private:
    int baseWidth_;
    int baseHeight_;
};

}  // namespace plaxon
