#pragma once

#include <QDialog>

namespace plaxon {

// "About Plaxon": the program's icon, name and version.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
};

}  // namespace plaxon
