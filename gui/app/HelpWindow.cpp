#include "gui/app/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "gui/ui/MessageBox.h"

namespace plaxon {

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Plaxon Help"));
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    resize(720, 640);
}

void HelpWindow::showFile(const QString& path) {
    if (!QFileInfo(path).isReadable()) {
        showMessage(parentWidget(), QStringLiteral("Cannot open ") + path);
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

}  // namespace plaxon
