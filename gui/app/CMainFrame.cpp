#include "gui/app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <optional>

#include "core/files/FileSet.h"
#include "core/files/ProgramDirectory.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/CChildFrame.h"
#include "gui/app/CPlaxonApp.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/DesignToOpen.h"
#include "gui/app/FileChooser.h"
#include "gui/app/HelpWindow.h"
#include "gui/app/LockIndicators.h"
#include "gui/app/Profile.h"
#include "gui/app/TableWorkspace.h"
#include "gui/app/ToolbarIcons.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/ScreenFit.h"

namespace plaxon {

namespace {

constexpr int kRecentFileCount = 4;

// One command of the menus and the toolbar.
struct Command {
    const char* name;
    const char* text;
    // The status bar prompt, then after a line feed the tooltip.
    const char* prompt;
    // Shortcuts in portable text, separated by "; ".
    const char* keys;
    std::optional<ToolbarIcon> icon;
    // Shown only while a document is open.
    bool document;
    // Empty for a command that stays disabled.
    std::function<void()> run;
};

// Why `path` cannot be read as a document, in the system's words where it gave them.
QString unreadableReason(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder, not a file");
    // A pipe or a device is never opened: reading one could wait for ever.
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QStringLiteral("it cannot be read");
}

}  // namespace

CMainFrame::CMainFrame(CPlaxonApp& app) : app_(app), mdi_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Plaxon"));
    setWindowIcon(applicationIcon());
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &CMainFrame::onSubWindowActivated);

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    recent_ = readRecentFiles(kRecentFileCount);
    updateRecentMenu();
    updateCommands();
}

CMainFrame::~CMainFrame() {
    writePlacement();
    // The documents go before the frame's own parts, which their windows refer to.
    activeChild_ = nullptr;
    for (CChildFrame* child : mdi_->findChildren<CChildFrame*>())
        delete child;
}

void CMainFrame::writePlacement() const {
    QRect frame = frameGeometry();
    writeWindowPlacement(isMaximized(), {frame.x(), frame.y(), frame.x() + frame.width(),
                                         frame.y() + frame.height()});
}

void CMainFrame::restorePlacement(const QRect& placement) {
    // A rectangle from a larger screen, or from a smaller scale, is brought onto this one.
    const QRect frame = fittedInto(placement, availableAround(placement.center()));
    move(frame.topLeft());
    resize(frame.size());
    // The window system adds the title bar and borders once the window is shown; the size is
    // then corrected so that the outer rectangle matches and the window does not grow per run.
    pendingFrame_ = frame;
}

bool CMainFrame::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    const bool placementEvent = type == QEvent::Show || type == QEvent::Move ||
                                type == QEvent::Resize || type == QEvent::WindowStateChange;
    if (placementEvent)
        emit placementChanged();
    if (type == QEvent::WindowTitleChange)
        updateFrameTitle();
    if (pendingFrame_ && placementEvent && isVisible() && !isMaximized() && !isMinimized() &&
        frameGeometry() != geometry()) {
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        const QRect wanted = *pendingFrame_;
        pendingFrame_.reset();
        setGeometry(wanted.x() + inner.x() - outer.x(), wanted.y() + inner.y() - outer.y(),
                    wanted.width() - (outer.width() - inner.width()),
                    wanted.height() - (outer.height() - inner.height()));
    }
    return handled;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    for (const auto& doc : docs_) {
        if (doc->workspace() != nullptr && !doc->workspace()->confirmClose()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

const std::string& CMainFrame::programDirectory() const {
    return app_.programDirectory();
}

FileChooser& CMainFrame::fileChooser() const {
    return app_.fileChooser();
}

QAction* CMainFrame::addCommand(const char* name, const QString& text, const QString& prompt) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    // The part before the line feed is the status bar prompt, the part after it the tooltip.
    const qsizetype split = prompt.indexOf(QLatin1Char('\n'));
    action->setStatusTip(prompt.left(split));
    action->setToolTip(split < 0 ? prompt : prompt.mid(split + 1));
    addAction(action);
    return action;
}

void CMainFrame::createActions() {
    // The commands on a document go to the active view's workspace or to the view itself.
    const auto onWorkspace = [this](auto command) {
        return [this, command] {
            if (CPlaxonView* view = activeView())
                (void)(view->workspace().*command)();
        };
    };
    const auto onView = [this](void (CPlaxonView::*command)()) {
        return [this, command] {
            if (CPlaxonView* view = activeView())
                (view->*command)();
        };
    };
    using enum ToolbarIcon;
    const Command commands[] = {
        {"actionNew", "&New", "Create a new document\nNew", "Ctrl+N", New, false,
         [this] { newDocument(); }},
        {"actionOpen", "&Open...", "Open an existing document\nOpen", "Ctrl+O", Open, false,
         [this] { openChosenFile(); }},
        {"actionClose", "&Close", "Close the active document\nClose", "", std::nullopt, true,
         [this] { closeActiveDocument(); }},
        {"actionSave", "&Save", "Save the active document\nSave", "Ctrl+S", Save, true,
         onWorkspace(&TableWorkspace::save)},
        {"actionSaveAs", "Save &As...", "Save the active document with a new name\nSave As", "",
         std::nullopt, true, onWorkspace(&TableWorkspace::saveAs)},
        {"actionPrint", "&Print...", "Print the active document\nPrint", "Ctrl+P", Print, true,
         [this] { print(); }},
        {"actionPrintSetup", "P&rint Setup...",
         "Change the printer and printing options\nPrint Setup", "", std::nullopt, false,
         [this] { printSetup(); }},
        {"actionExit", "E&xit", "Quit the application\nExit", "", std::nullopt, false,
         [this] { close(); }},
        {"actionUndo", "&Undo", "Undo the last action\nUndo", "Ctrl+Z; Alt+Backspace", std::nullopt,
         true, onWorkspace(&TableWorkspace::undo)},
        {"actionRedo", "&Redo", "Redo the last undone action\nRedo", "Ctrl+Shift+Z; Ctrl+Y",
         std::nullopt, true, onWorkspace(&TableWorkspace::redo)},
        {"actionCut", "Cu&t", "Cut the selection and put it on the Clipboard\nCut",
         "Ctrl+X; Shift+Del", Cut, true, onView(&CPlaxonView::cut)},
        {"actionCopy", "&Copy", "Copy the selection and put it on the Clipboard\nCopy",
         "Ctrl+C; Ctrl+Ins", Copy, true, onView(&CPlaxonView::copy)},
        {"actionPaste", "&Paste", "Insert Clipboard contents\nPaste", "Ctrl+V; Shift+Ins", Paste,
         true, onView(&CPlaxonView::paste)},
        {"actionCopyAnimationFile", "Copy Animation &File",
         "Copy the animated gif file\nCopy Animation File", "", CopyAnimationFile, true,
         onWorkspace(&TableWorkspace::copyAnimationFile)},
        {"actionCopyTableTag", "Copy Table T&ag", "Copy the table html tag\nCopy Table Tag", "",
         CopyTableTag, true, onWorkspace(&TableWorkspace::copyTableTag)},
        {"actionCopyCellPattern", "Copy Cell Patt&ern",
         "Copy the Cell Pattern file\nCopy Cell Pattern File", "", CopyCellPattern, true,
         onWorkspace(&TableWorkspace::copyCellPattern)},
        {"actionCopyAll", "Copy A&ll", "Copy all the files associated with the table\nCopy All", "",
         CopyAll, true, onWorkspace(&TableWorkspace::copyAll)},
        {"actionAnimateTable", "&Animate Table", "Add animation to the table\nAnimate Table", "",
         AnimateTable, true, onWorkspace(&TableWorkspace::animateTable)},
        {"actionNewWindow", "&New Window",
         "Open another window for the active document\nNew Window", "", std::nullopt, true,
         [this] { newWindow(); }},
        {"actionCascade", "&Cascade", "Arrange windows so they overlap\nCascade Windows", "",
         std::nullopt, true, [this] { mdi_->cascadeSubWindows(); }},
        {"actionTile", "&Tile", "Arrange windows as non-overlapping tiles\nTile Windows", "",
         std::nullopt, true, [this] { mdi_->tileSubWindows(); }},
        {"actionArrangeIcons", "&Arrange Icons",
         "Arrange icons at the bottom of the window\nArrange Icons", "", std::nullopt, true,
         [this] { arrangeIcons(); }},
        {"actionNextPane", "Next Window", "Switch to the next window\nNext Window", "F6",
         std::nullopt, false, [this] { mdi_->activateNextSubWindow(); }},
        {"actionPreviousPane", "Previous Window", "Switch to the previous window\nPrevious Window",
         "Shift+F6", std::nullopt, false, [this] { mdi_->activatePreviousSubWindow(); }},
        {"actionHelp", "&Contents", "List Help topics\nHelp Topics", "F1", std::nullopt, false,
         [this] { showHelp(); }},
        {"actionAbout", "&About Plaxon...",
         "Display program information, version number and copyright\nAbout", "", std::nullopt,
         false, [this] { showAbout(); }},
    };
    for (const Command& command : commands) {
        QAction* action = addCommand(command.name, QString::fromUtf8(command.text),
                                     QString::fromUtf8(command.prompt));
        if (*command.keys != '\0') {
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(command.keys)));
            // Users spend their time in the panel and the animation dialogs, which are windows
            // of their own; a field that takes the same keys (Ctrl+C) still gets them first.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (command.icon)
            action->setIcon(toolbarIcon(*command.icon));
        if (command.document)
            documentActions_ << action;
        if (command.run) {
            connect(action, &QAction::triggered, this, command.run);
        } else {
            action->setEnabled(false);
        }
    }

    for (int i = 0; i < kRecentFileCount; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("actionRecentFile%1").arg(i + 1));
        recent->setStatusTip(QStringLiteral("Open this document"));
        connect(recent, &QAction::triggered, this, [this, i] {
            if (i < recent_.size())
                openDocument(recent_.at(i));
        });
        recentActions_ << recent;
    }
}

void CMainFrame::openChosenFile() {
    const QString path = fileChooser().openFileName(this);
    if (!path.isEmpty())
        openDocument(path);
}

void CMainFrame::closeActiveDocument() {
    const CPlaxonView* view = activeView();
    if (view == nullptr)
        return;
    const CPlaxonDoc* doc = &view->document();
    // A window asks about unsaved changes only when it is the document's last, and the windows
    // closed here all go at once: with several, the question comes first, once.
    if (doc->viewCount() > 1 && doc->workspace() != nullptr && !doc->workspace()->confirmClose())
        return;
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        const auto* frame = qobject_cast<CChildFrame*>(child);
        if (frame != nullptr && &frame->view()->document() == doc)
            child->close();
    }
}

void CMainFrame::createMenus() {
    const auto find = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };

    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("menuFile"));
    for (const char* name :
         {"actionNew", "actionOpen", "actionClose", "actionSave", "actionSaveAs"}) {
        fileMenu_->addAction(find(name));
    }
    fileMenu_->addSeparator();
    fileMenu_->addAction(find("actionPrint"));
    fileMenu_->addAction(find("actionPrintSetup"));
    fileMenu_->addSeparator();
    fileMenu_->addActions(recentActions_);
    recentSeparator_ = fileMenu_->addSeparator();
    fileMenu_->addAction(find("actionExit"));

    editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("menuEdit"));
    editMenu_->addAction(find("actionUndo"));
    editMenu_->addAction(find("actionRedo"));
    editMenu_->addSeparator();
    for (const char* name : {"actionCut", "actionCopy", "actionPaste"})
        editMenu_->addAction(find(name));
    editMenu_->addSeparator();
    for (const char* name : {"actionCopyAnimationFile", "actionCopyTableTag",
                             "actionCopyCellPattern", "actionCopyAll"}) {
        editMenu_->addAction(find(name));
    }

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    QAction* toggleToolBar = toolBar_->toggleViewAction();
    toggleToolBar->setObjectName(QStringLiteral("actionToolbar"));
    toggleToolBar->setText(QStringLiteral("&Toolbar"));
    toggleToolBar->setStatusTip(QStringLiteral("Show or hide the toolbar"));
    view->addAction(toggleToolBar);
    auto* toggleStatusBar = new QAction(QStringLiteral("&Status Bar"), this);
    toggleStatusBar->setObjectName(QStringLiteral("actionStatusBar"));
    toggleStatusBar->setStatusTip(QStringLiteral("Show or hide the status bar"));
    toggleStatusBar->setCheckable(true);
    toggleStatusBar->setChecked(true);
    connect(toggleStatusBar, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    view->addAction(toggleStatusBar);
    // Enter and Escape hide the panel; this brings it back.
    auto* togglePanel = new QAction(QStringLiteral("Table &Properties"), this);
    togglePanel->setObjectName(QStringLiteral("actionTableProperties"));
    togglePanel->setStatusTip(QStringLiteral("Show or hide the Table Properties panel"));
    togglePanel->setCheckable(true);
    togglePanel->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    togglePanel->setShortcutContext(Qt::ApplicationShortcut);
    addAction(togglePanel);
    documentActions_ << togglePanel;
    connect(togglePanel, &QAction::triggered, this, [this](bool show) {
        if (CPlaxonView* active = activeView())
            active->workspace().showPanel(show);
    });
    connect(view, &QMenu::aboutToShow, this, [this, togglePanel] {
        const CPlaxonView* active = activeView();
        togglePanel->setChecked(active != nullptr && active->workspace().panelShown());
    });
    view->addAction(togglePanel);

    animateMenu_ = menuBar()->addMenu(QStringLiteral("&Animate Table"));
    animateMenu_->setObjectName(QStringLiteral("menuAnimateTable"));
    animateMenu_->addAction(find("actionAnimateTable"));

    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("menuWindow"));
    for (const char* name :
         {"actionNewWindow", "actionCascade", "actionTile", "actionArrangeIcons"}) {
        windowMenu_->addAction(find(name));
    }
    windowListSeparator_ = windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::updateWindowList);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    help->addAction(find("actionHelp"));
    help->addAction(find("actionAbout"));
}

void CMainFrame::createToolBar() {
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(24, 24));
    const auto find = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
    const std::vector<const char*> buttons{"actionNew",
                                           "actionOpen",
                                           "actionSave",
                                           nullptr,
                                           "actionCut",
                                           "actionCopy",
                                           "actionPaste",
                                           nullptr,
                                           "actionPrint",
                                           nullptr,
                                           "actionAnimateTable",
                                           nullptr,
                                           "actionCopyAnimationFile",
                                           "actionCopyTableTag",
                                           "actionCopyCellPattern",
                                           "actionCopyAll"};
    for (const char* name : buttons) {
        if (name == nullptr) {
            toolBar_->addSeparator();
        } else {
            toolBar_->addAction(find(name));
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::createStatusBar() {
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->showMessage(QStringLiteral("Ready"));
    // A program directory without its data still works; the status bar says what is missing.
    const std::vector<std::string> missing = missingProgramData(programDirectory());
    if (!missing.empty()) {
        QStringList items;
        for (const std::string& item : missing)
            items << QString::fromStdString(item);
        auto* label = new QLabel(statusBar());
        label->setObjectName(QStringLiteral("missingDataLabel"));
        label->setText(
            QStringLiteral("Not found in %1: %2")
                .arg(QString::fromStdString(programDirectory()), items.join(QStringLiteral("; "))));
        statusBar()->addPermanentWidget(label);
    }
    locks_ = new LockIndicators(*statusBar(), this);
}

CChildFrame* CMainFrame::createChild(CPlaxonDoc& doc) {
    auto* view = new CPlaxonView(doc, *this);
    auto* child = new CChildFrame(view);
    mdi_->addSubWindow(child);
    connect(&doc, &CPlaxonDoc::titleChanged, child, [this, &doc] { updateCaptions(doc); });
    connect(child, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::updateCoveredPreviews);
    child->showMaximized();
    updateCaptions(doc);
    view->initialUpdate();
    connect(doc.workspace(), &TableWorkspace::historyChanged, this, &CMainFrame::updateUndoCommands,
            Qt::UniqueConnection);
    // The window may have become active before its view had a panel to show.
    if (activeChild_ == child) {
        view->onActivateView(true);
    } else {
        mdi_->setActiveSubWindow(child);
        onSubWindowActivated(child);
    }
    return child;
}

CPlaxonDoc* CMainFrame::newDocument() {
    Result<std::string> folder = app_.newDocumentFolder();
    if (!folder) {
        showMessage(this, QString::fromStdString(folder.message()));
        return nullptr;
    }
    ++untitledCount_;
    docs_.push_back(std::make_unique<CPlaxonDoc>(QStringLiteral("Untitled%1").arg(untitledCount_),
                                                 QString(), std::move(folder.value())));
    CPlaxonDoc& doc = *docs_.back();
    createChild(doc);
    updateCommands();
    return &doc;
}

CPlaxonDoc* CMainFrame::openDocument(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto& doc : docs_) {
        // A document is open under the file it was opened from or last saved as, page or
        // design alike.
        if (doc->pathName() == absolute ||
            (doc->workspace() && doc->workspace()->savedAs(absolute.toStdString()))) {
            // Opening it again over unsaved changes asks first; Discard reads it anew.
            if (!doc->isModified() || !doc->workspace())
                return activateDocument(*doc);
            const FileChooser::SaveChoice choice = fileChooser().askSaveChanges(this, doc->title());
            if (choice == FileChooser::SaveChoice::Cancel)
                return activateDocument(*doc);
            if (choice == FileChooser::SaveChoice::Save) {
                doc->workspace()->save();
                return activateDocument(*doc);
            }
            doc->setModifiedFlag(false);
            closeDocumentWindows(*doc);
            break;
        }
    }
    const QFileInfo info(absolute);
    if (!info.isFile() || !info.isReadable()) {
        removeRecentFile(absolute);
        showMessage(this,
                    QStringLiteral("Cannot open %1: %2").arg(absolute, unreadableReason(absolute)));
        return nullptr;
    }
    // A design that cannot be used opens nothing and says why.
    Result<DesignToOpen> opened = readDesignToOpen(absolute.toStdString(), programDirectory());
    if (!opened) {
        showMessage(this, QString::fromStdString(opened.message()));
        return nullptr;
    }
    Result<std::string> folder = app_.newDocumentFolder();
    if (!folder) {
        showMessage(this, QString::fromStdString(folder.message()));
        return nullptr;
    }
    const QString title = QString::fromStdString(fileTitle(absolute.toStdString()));
    docs_.push_back(std::make_unique<CPlaxonDoc>(title, absolute, std::move(folder.value())));
    CPlaxonDoc& doc = *docs_.back();
    doc.setDesignToOpen(std::move(opened).value());
    addRecentFile(absolute);
    createChild(doc);
    updateCommands();
    return &doc;
}

CPlaxonDoc* CMainFrame::activateDocument(CPlaxonDoc& doc) {
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        const auto* frame = qobject_cast<CChildFrame*>(child);
        if (frame != nullptr && &frame->view()->document() == &doc) {
            mdi_->setActiveSubWindow(child);
            break;
        }
    }
    return &doc;
}

void CMainFrame::closeDocumentWindows(const CPlaxonDoc& doc) {
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        const auto* frame = qobject_cast<CChildFrame*>(child);
        if (frame != nullptr && &frame->view()->document() == &doc) {
            // At once, not later: a new document of the same file follows.
            delete child;
        }
    }
}

void CMainFrame::newWindow() {
    CPlaxonView* view = activeView();
    if (view == nullptr)
        return;
    createChild(view->document());
}

void CMainFrame::closeDocument(CPlaxonDoc& doc) {
    std::erase_if(docs_, [&doc](const auto& open) { return open.get() == &doc; });
    updateCommands();
}

CPlaxonView* CMainFrame::activeView() const {
    QMdiSubWindow* child = mdi_->currentSubWindow();
    if (child == nullptr)
        child = activeChild_;
    const auto* frame = qobject_cast<CChildFrame*>(child);
    return frame != nullptr ? frame->view() : nullptr;
}

std::vector<CPlaxonDoc*> CMainFrame::documents() const {
    std::vector<CPlaxonDoc*> open;
    for (const auto& doc : docs_)
        open.push_back(doc.get());
    return open;
}

void CMainFrame::onSubWindowActivated(QMdiSubWindow* window) {
    // No window means the main window itself lost the focus to another program; the
    // document windows keep their state then.
    if (window == nullptr && activeChild_ != nullptr &&
        mdi_->subWindowList().contains(activeChild_)) {
        return;
    }
    if (window == activeChild_)
        return;
    if (auto* previous = qobject_cast<CChildFrame*>(activeChild_.data())) {
        previous->view()->onActivateView(false);
    }
    activeChild_ = window;
    if (auto* next = qobject_cast<CChildFrame*>(window))
        next->view()->onActivateView(true);
    updateCommands();
    updateFrameTitle();
    updateCoveredPreviews();
}

void CMainFrame::updateCommands() {
    const bool hasDocument = !docs_.empty();
    for (QAction* action : documentActions_) {
        if (action->objectName() != QLatin1String("actionClose"))
            action->setVisible(hasDocument);
        action->setEnabled(hasDocument);
    }
    updateUndoCommands();
    editMenu_->menuAction()->setVisible(hasDocument);
    animateMenu_->menuAction()->setVisible(hasDocument);
    windowMenu_->menuAction()->setVisible(hasDocument);
}

void CMainFrame::updateCoveredPreviews() {
    const QMdiSubWindow* front = mdi_->currentSubWindow();
    for (QMdiSubWindow* child : mdi_->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(child);
        if (frame == nullptr)
            continue;
        const bool behindMaximized = front != nullptr && front != child && front->isMaximized();
        frame->view()->setCovered(child->isMinimized() || behindMaximized);
    }
}

void CMainFrame::updateUndoCommands() {
    const TableWorkspace* workspace =
        activeView() != nullptr ? &activeView()->workspace() : nullptr;
    findChild<QAction*>(QStringLiteral("actionUndo"))
        ->setEnabled(workspace != nullptr && workspace->canUndo());
    findChild<QAction*>(QStringLiteral("actionRedo"))
        ->setEnabled(workspace != nullptr && workspace->canRedo());
}

void CMainFrame::updateCaptions(CPlaxonDoc& doc) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        const auto* frame = qobject_cast<CChildFrame*>(child);
        if (frame != nullptr && &frame->view()->document() == &doc)
            windows.push_back(child);
    }
    // Several windows of one document are numbered: Untitled1:1, Untitled1:2.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QString caption = doc.title();
        if (windows.size() > 1)
            caption += QStringLiteral(":%1").arg(i + 1);
        if (doc.isModified())
            caption += QLatin1Char('*');
        windows[i]->setWindowTitle(caption);
    }
    updateFrameTitle();
}

void CMainFrame::updateFrameTitle() {
    // The current window, not the active one: with the focus in a tool window or another
    // program no document window is active, yet the title still names the one in front.
    const QMdiSubWindow* active = mdi_->currentSubWindow();
    const QString title = active == nullptr
                              ? QStringLiteral("Plaxon")
                              : QStringLiteral("Plaxon - %1").arg(active->windowTitle());
    if (windowTitle() != title)
        setWindowTitle(title);
}

void CMainFrame::updateWindowList() {
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    windowListSeparator_->setVisible(!windows.isEmpty());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // The first nine get their number as the access key.
        const QString text =
            QString(number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2"))
                .arg(number)
                .arg(window->windowTitle());
        auto* item = new QAction(text, windowMenu_);
        item->setObjectName(QStringLiteral("actionWindow%1").arg(number));
        item->setStatusTip(QStringLiteral("Activate this window"));
        item->setCheckable(true);
        item->setChecked(window == mdi_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, target = QPointer(window)] {
            if (target)
                mdi_->setActiveSubWindow(target);
        });
        windowMenu_->addAction(item);
        windowListActions_ << item;
    }
}

void CMainFrame::addRecentFile(const QString& path) {
    recent_.removeAll(path);
    recent_.prepend(path);
    while (recent_.size() > kRecentFileCount)
        recent_.removeLast();
    writeRecentFiles();
    updateRecentMenu();
}

void CMainFrame::removeRecentFile(const QString& path) {
    if (recent_.removeAll(path) == 0)
        return;
    writeRecentFiles();
    updateRecentMenu();
}

void CMainFrame::writeRecentFiles() const {
    plaxon::writeRecentFiles(recent_);
}

void CMainFrame::updateRecentMenu() {
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_.at(i);
        const bool used = i < recent_.size();
        action->setVisible(used);
        if (used) {
            QString shown = recent_.at(i);
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        }
    }
    recentSeparator_->setVisible(!recent_.isEmpty());
}

void CMainFrame::arrangeIcons() {
    // Minimized document windows line up along the bottom edge, left to right.
    int x = 0;
    for (QMdiSubWindow* child : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        child->move(x, mdi_->viewport()->height() - size.height());
        x += size.width();
    }
}

void CMainFrame::print() {
    CPlaxonView* view = activeView();
    if (view == nullptr)
        return;
    QPrintDialog dialog(&app_.printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        view->print(app_.printer());
}

void CMainFrame::printSetup() {
    QPageSetupDialog dialog(&app_.printer(), this);
    dialog.exec();
}

void CMainFrame::showHelp() {
    if (help_ == nullptr)
        help_ = new HelpWindow(this);
    help_->showFile(QString::fromStdString(app_.helpPath()));
}

void CMainFrame::showAbout() {
    AboutDialog about(this);
    about.exec();
}

}  // namespace plaxon
