#include "gui/app/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QUrl>

#include "gui/ui/MessageBox.h"
#include "gui/ui/ScreenFit.h"

namespace plaxon {

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Plaxon Help"));
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    // Room for the text, but never more than most of the screen.
    const QRect screen =
        availableAround(parent != nullptr ? parent->geometry().center() : QPoint());
    resize(QSize(720, 640).boundedTo(screen.size() * 0.9));
    // Closes as any viewer window does: Esc, Ctrl+W.
    auto* closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closing->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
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
