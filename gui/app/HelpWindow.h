#pragma once

#include <QMainWindow>

class QTextBrowser;

namespace plaxon {

// A window of its own for the help document shipped with the program.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

    // Shows the document at `path` from its start; tells the user when it is missing.
    void showFile(const QString& path);

    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace plaxon
