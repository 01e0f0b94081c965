// The desktop program as a user meets it: start-up and the profile, the menus, documents and
// their working files, panels and activation, saving, and the clipboard commands.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/HelpWindow.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "tests/gui/DesktopTestSupport.h"

namespace plaxon::test {

namespace {

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class DesktopGuiTest : public QObject {
    Q_OBJECT

public:
    DesktopGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void cleanup() { app_.exitInstance(); }

    void firstStartIsMaximizedWithTheDefaultRectangleBehind();
    void exitWritesThePlacement_data();
    void exitWritesThePlacement();
    void menusHaveTheirTextsAndShortcuts_data();
    void menusHaveTheirTextsAndShortcuts();
    void toolbarAndPromptsFollowTheCommands();
    void menusWithoutADocumentOfferOnlyFileViewHelp();
    void newDocumentGetsWorkingFilesPanelAndPreview();
    void workingFilesGoWithTheProgram();
    void twoDocumentsKeepTheirOwnFilesAndPanels();
    void sameTitlesNeverShareWorkingFiles();
    void newWindowSharesTheDocumentsPanelAndFiles();
    void animateTableClosesTheOpenAnimationDialogs();
    void saveAsksOnceThenWritesTheSameFiles();
    void saveAsDropsTheExtensionAndMovesTheLocation();
    void failedSaveAsTellsWhyAndKeepsTheLocation();
    void saveWritesTheCellPatternOnlyWithOne();
    void saveAsksOnceBeforeReplacingFiles();
    void openedDocumentAsksWhereToSave();
    void openingAMissingFileFailsStartUp();
    void fileListsGoOnTheClipboardForFileManagers();
    void copyCellPatternNeedsACellPattern();
    void copyAnimationFileCopiesWhatThePreviewShows();
    void copyAllOfASavedDocumentSavesAndListsTheSavedFiles();
    void copyTableTagCutsTheSavedPagesMarkup();
    void aboutAndHelpShowTheirTexts();
    void windowsFitTheScreen();

private:
    // Starts the program on a fresh profile with `values` in "1.0".
    CMainFrame& start(const QVariantMap& values = {}, const QStringList& arguments = {});
    TableWorkspace& workspace(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document))->workspace();
    }
    QAction* action(const char* name) const {
        return app_.mainFrame()->findChild<QAction*>(QLatin1String(name));
    }
    QStringList clipboardFiles() const;

    TestHome& home_;
    CPlaxonApp& app_;
    ScriptedChooser* chooser_ = nullptr;
    QTemporaryDir saveDir_;
};

CMainFrame& DesktopGuiTest::start(const QVariantMap& values, const QStringList& arguments) {
    chooser_ = &startProgram(home_, app_, values, arguments);
    // Panels hide only while the program is in front, as it is for a user.
    if (!QTest::qWaitForWindowActive(app_.mainFrame()))
        qFatal("The main window is not active");
    return *app_.mainFrame();
}

QStringList DesktopGuiTest::clipboardFiles() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QStringList files;
    for (const QByteArray& line : data->data(QStringLiteral("text/uri-list")).split('\n')) {
        if (!line.trimmed().isEmpty())
            files << QUrl::fromEncoded(line.trimmed()).toLocalFile();
    }
    return files;
}

void DesktopGuiTest::firstStartIsMaximizedWithTheDefaultRectangleBehind() {
    CMainFrame& frame = start();
    QVERIFY(frame.isMaximized());
    frame.showNormal();
    QCOMPARE(frame.frameGeometry(), QRect(100, 100, 800, 600));
}

void DesktopGuiTest::exitWritesThePlacement_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addRow("maximized keeps the last rectangle") << true << QVariant(33) << QVariant(633);
    QTest::addRow("normal writes its rectangle") << false << QVariant(150) << QVariant(750);
}

void DesktopGuiTest::exitWritesThePlacement() {
    QFETCH(bool, maximized);
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    CMainFrame& frame = start({{QStringLiteral("left"), 33},
                               {QStringLiteral("right"), 633},
                               {QStringLiteral("maximized"), maximized ? 1 : 0}});
    if (!maximized) {
        QVERIFY(!frame.isMaximized());
        frame.move(150, 160);
    }
    app_.exitInstance();
    QSettings settings;
    settings.beginGroup(QStringLiteral("1.0"));
    QCOMPARE(settings.value(QStringLiteral("maximized")).toInt(), maximized ? 1 : 0);
    QCOMPARE(settings.value(QStringLiteral("left")), left);
    QCOMPARE(settings.value(QStringLiteral("right")), right);
    // The same rectangle comes back on the next start: the window does not drift.
    if (!maximized) {
        QCOMPARE(settings.value(QStringLiteral("top")).toInt(), 160);
        QCOMPARE(settings.value(QStringLiteral("bottom")).toInt(), 760);
    }
}

void DesktopGuiTest::menusHaveTheirTextsAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcuts");
    const auto row = [](const char* name, const char* text, const char* keys) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                                  << QString::fromLatin1(keys);
    };
    row("actionNew", "&New", "Ctrl+N");
    row("actionOpen", "&Open...", "Ctrl+O");
    row("actionClose", "&Close", "");
    row("actionSave", "&Save", "Ctrl+S");
    row("actionSaveAs", "Save &As...", "");
    row("actionPrint", "&Print...", "Ctrl+P");
    row("actionPrintSetup", "P&rint Setup...", "");
    row("actionExit", "E&xit", "");
    row("actionUndo", "&Undo", "Ctrl+Z, Alt+Backspace");
    row("actionRedo", "&Redo", "Ctrl+Shift+Z, Ctrl+Y");
    row("actionCut", "Cu&t", "Ctrl+X, Shift+Del");
    row("actionCopy", "&Copy", "Ctrl+C, Ctrl+Ins");
    row("actionPaste", "&Paste", "Ctrl+V, Shift+Ins");
    row("actionCopyAnimationFile", "Copy Animation &File", "");
    row("actionCopyTableTag", "Copy Table T&ag", "");
    row("actionCopyCellPattern", "Copy Cell Patt&ern", "");
    row("actionCopyAll", "Copy A&ll", "");
    row("actionToolbar", "&Toolbar", "");
    row("actionStatusBar", "&Status Bar", "");
    row("actionTableProperties", "Table &Properties", "Ctrl+T");
    row("actionAnimateTable", "&Animate Table", "");
    row("actionNewWindow", "&New Window", "");
    row("actionCascade", "&Cascade", "");
    row("actionTile", "&Tile", "");
    row("actionArrangeIcons", "&Arrange Icons", "");
    row("actionNextPane", "Next Window", "F6");
    row("actionPreviousPane", "Previous Window", "Shift+F6");
    row("actionHelp", "&Contents", "F1");
    row("actionAbout", "&About Plaxon...", "");
}

void DesktopGuiTest::menusHaveTheirTextsAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcuts);
    start();
    QAction* command = action(name.toLatin1().constData());
    QVERIFY(command != nullptr);
    QCOMPARE(command->text(), text);
    QStringList keys;
    for (const QKeySequence& key : command->shortcuts())
        keys << key.toString();
    QCOMPARE(keys.join(QStringLiteral(", ")), shortcuts);
    // A new document has nothing to undo or redo yet.
    QCOMPARE(command->isEnabled(),
             name != QLatin1String("actionUndo") && name != QLatin1String("actionRedo"));
}

void DesktopGuiTest::toolbarAndPromptsFollowTheCommands() {
    CMainFrame& frame = start();
    const auto* toolBar = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QStringList buttons;
    for (const QAction* a : toolBar->actions()) {
        buttons << (a->isSeparator() ? QStringLiteral("|") : a->objectName().mid(6));
    }
    QCOMPARE(buttons.join(QLatin1Char(' ')),
             QStringLiteral("New Open Save | Cut Copy Paste | Print | AnimateTable | "
                            "CopyAnimationFile CopyTableTag CopyCellPattern CopyAll"));
    for (const QAction* a : toolBar->actions())
        QVERIFY(a->isSeparator() || !a->icon().isNull());

    QCOMPARE(action("actionCopyCellPattern")->statusTip(),
             QStringLiteral("Copy the Cell Pattern file"));
    QCOMPARE(action("actionCopyCellPattern")->toolTip(), QStringLiteral("Copy Cell Pattern File"));
    QCOMPARE(action("actionAnimateTable")->statusTip(),
             QStringLiteral("Add animation to the table"));
    QCOMPARE(action("actionCopyAll")->statusTip(),
             QStringLiteral("Copy all the files associated with the table"));
    QCOMPARE(action("actionCopyTableTag")->toolTip(), QStringLiteral("Copy Table Tag"));
}

void DesktopGuiTest::menusWithoutADocumentOfferOnlyFileViewHelp() {
    CMainFrame& frame = start();
    const auto visibleMenus = [&frame] {
        QStringList titles;
        for (const QAction* menu : frame.menuBar()->actions()) {
            if (menu->isVisible())
                titles << menu->text();
        }
        return titles.join(QLatin1Char(' '));
    };
    QCOMPARE(visibleMenus(), QStringLiteral("&File &Edit &View &Animate Table &Window &Help"));
    action("actionClose")->trigger();
    QTRY_VERIFY(frame.documents().empty());
    QCOMPARE(visibleMenus(), QStringLiteral("&File &View &Help"));
    QVERIFY(!action("actionSave")->isVisible());
    QVERIFY(action("actionPrintSetup")->isVisible());
}

void DesktopGuiTest::newDocumentGetsWorkingFilesPanelAndPreview() {
    CMainFrame& frame = start();
    QCOMPARE(frame.documents().size(), std::size_t{1});
    const CPlaxonDoc& doc = *frame.documents().front();
    QCOMPARE(doc.title(), QStringLiteral("Untitled1"));
    QVERIFY(!doc.isModified());
    const TableWorkspace& s = workspace();
    QCOMPARE(QFileInfo(qs(s.pagePath())).fileName(), QStringLiteral("Untitled1.htm"));
    QCOMPARE(QFileInfo(qs(s.animationPath())).fileName(), QStringLiteral("Untitled1.gif"));
    QCOMPARE(QFileInfo(qs(s.cellPatternPath())).fileName(), QStringLiteral("Untitled1-cell.gif"));
    QCOMPARE(readAll(qs(s.animationPath())), QByteArray(TestHome::kDefaultAnimation));
    const QByteArray page = readAll(qs(s.pagePath()));
    QVERIFY(page.contains("<table width=\"450\" height=\"200\""));
    QVERIFY(page.contains("background=\"Untitled1.gif\""));

    QMdiSubWindow* child = frame.mdiArea()->currentSubWindow();
    QVERIFY(child->isMaximized());
    auto* view = qobject_cast<CPlaxonView*>(child->widget());
    QCOMPARE(view->pagePath(), s.pagePath());
    QCOMPARE(view->currentKind(), AnimationKind::None);

    // The panel hangs at the main window's right edge, 150 pixels below its top.
    TablePro* panel = s.panel();
    QVERIFY(panel->isVisible());
    const QRect main = frame.frameGeometry();
    QCOMPARE(panel->frameGeometry().x() + panel->frameGeometry().width(), main.x() + main.width());
    QCOMPARE(panel->frameGeometry().y(), main.y() + 150);
    QCOMPARE(panel->widthEdit()->text(), QStringLiteral("450"));
    QCOMPARE(panel->heightEdit()->text(), QStringLiteral("200"));
    QCOMPARE(panel->findChild<QComboBox*>(QStringLiteral("borderList"))->currentText(),
             QStringLiteral("5"));
    QCOMPARE(panel->findChild<QComboBox*>(QStringLiteral("rowsList"))->currentText(),
             QStringLiteral("2"));
    QCOMPARE(panel->findChild<QComboBox*>(QStringLiteral("columnsList"))->currentText(),
             QStringLiteral("3"));
}

void DesktopGuiTest::workingFilesGoWithTheProgram() {
    start();
    const QString page = qs(workspace().pagePath());
    QVERIFY(page.startsWith(home_.runtimeDirectory()));
    QVERIFY(!page.startsWith(home_.programDirectory()));
    app_.exitInstance();
    QVERIFY(!QFileInfo::exists(page));
    QVERIFY(!QFileInfo::exists(QFileInfo(page).absolutePath()));
}

void DesktopGuiTest::twoDocumentsKeepTheirOwnFilesAndPanels() {
    CMainFrame& frame = start();
    QVERIFY(frame.newDocument() != nullptr);
    TableWorkspace& first = workspace(0);
    TableWorkspace& second = workspace(1);
    QCOMPARE(QFileInfo(qs(second.pagePath())).fileName(), QStringLiteral("Untitled2.htm"));
    QVERIFY(first.panel() != second.panel());
    QVERIFY(!first.panel()->isVisible());
    QVERIFY(second.panel()->isVisible());

    const QByteArray firstPage = readAll(qs(first.pagePath()));
    second.panel()->widthEdit()->setText(QStringLiteral("300"));
    QVERIFY(readAll(qs(second.pagePath())).contains("width=\"300\""));
    QCOMPARE(readAll(qs(first.pagePath())), firstPage);

    // The user clicks into the main window and picks the first document's window.
    QApplication::setActiveWindow(&frame);
    frame.mdiArea()->activatePreviousSubWindow();
    QVERIFY(first.panel()->isVisible());
    QVERIFY(!second.panel()->isVisible());
}

void DesktopGuiTest::sameTitlesNeverShareWorkingFiles() {
    CMainFrame& frame = start();
    QTemporaryDir a;
    QTemporaryDir b;
    // Pages Plaxon did not write: each opens as a default table with a message.
    const MessageCloser messages;
    for (const QString& path :
         {a.filePath(QStringLiteral("shop.htm")), b.filePath(QStringLiteral("shop.htm")),
          a.filePath(QStringLiteral("Untitled1.htm"))}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
        file.close();
        QVERIFY(frame.openDocument(path) != nullptr);
    }
    QSet<QString> pages;
    for (const CPlaxonDoc* doc : frame.documents())
        pages << qs(doc->workspace()->pagePath());
    QCOMPARE(pages.size(), 4);
    QCOMPARE(messages.texts.size(), 3);
    // The opened files themselves are never written.
    QCOMPARE(readAll(a.filePath(QStringLiteral("shop.htm"))), QByteArray("<html></html>"));
    QCOMPARE(frame.recentFiles().size(), 3);
    QCOMPARE(frame.recentFiles().front(), a.filePath(QStringLiteral("Untitled1.htm")));
}

void DesktopGuiTest::newWindowSharesTheDocumentsPanelAndFiles() {
    CMainFrame& frame = start();
    TableWorkspace& s = workspace();
    TablePro* panel = s.panel();
    // Something the user made must survive: the new window copies no default animation.
    QFile gif(qs(s.animationPath()));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write("the user's animation");
    gif.close();

    action("actionNewWindow")->trigger();
    const QList<QMdiSubWindow*> windows = frame.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 2);
    QCOMPARE(frame.documents().size(), std::size_t{1});
    QCOMPARE(frame.findChildren<TablePro*>().size(), 1);
    QCOMPARE(s.panel(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(readAll(qs(s.animationPath())), QByteArray("the user's animation"));
    QCOMPARE(windows[0]->windowTitle(), QStringLiteral("Untitled1:1"));
    QCOMPARE(windows[1]->windowTitle(), QStringLiteral("Untitled1:2"));
    auto* second = qobject_cast<CPlaxonView*>(windows[1]->widget());
    QCOMPARE(second->panel(), panel);

    // Closing the first window leaves the document, its panel and its files with the second.
    windows[0]->close();
    QCOMPARE(frame.documents().size(), std::size_t{1});
    QCOMPARE(s.panel(), panel);
    panel->widthEdit()->setText(QStringLiteral("321"));
    QVERIFY(readAll(qs(s.pagePath())).contains("width=\"321\""));
}

void DesktopGuiTest::animateTableClosesTheOpenAnimationDialogs() {
    start();
    TableWorkspace& s = workspace();
    QPointer<QDialog> dialog = new QDialog(&*app_.mainFrame());
    s.panel()->registerAnimationDialog(AnimationKind::FlowingClouds,
                                       std::unique_ptr<QDialog>(dialog.data()));
    s.setCurrentKind(AnimationKind::FlowingClouds);
    QCOMPARE(s.activeAnimationDialog(), dialog.data());
    // The dialog is gone by the time the type chooser asks; cancelling it opens nothing.
    bool closedBeforeChooser = false;
    QTimer::singleShot(0, [&closedBeforeChooser, &dialog] {
        closedBeforeChooser = dialog.isNull();
        if (QWidget* chooser = QApplication::activeModalWidget())
            chooser->close();
    });
    action("actionAnimateTable")->trigger();
    QVERIFY(closedBeforeChooser);
    QVERIFY(dialog.isNull());
    QCOMPARE(s.panel()->animationDialog(AnimationKind::FlowingClouds), nullptr);
}

void DesktopGuiTest::saveAsksOnceThenWritesTheSameFiles() {
    start();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("first"));
    action("actionSave")->trigger();
    QCOMPARE(chooser_->saveAsked, 1);
    QCOMPARE(app_.mainFrame()->documents().front()->title(), QStringLiteral("first"));
    QCOMPARE(app_.mainFrame()->mdiArea()->currentSubWindow()->windowTitle(),
             QStringLiteral("first"));
    const QString page = saveDir_.filePath(QStringLiteral("first.htm"));
    QVERIFY(readAll(page).contains("background=\"first.gif\""));
    QCOMPARE(readAll(saveDir_.filePath(QStringLiteral("first.gif"))),
             QByteArray(TestHome::kDefaultAnimation));

    workspace().panel()->widthEdit()->setText(QStringLiteral("77"));
    action("actionSave")->trigger();
    QCOMPARE(chooser_->saveAsked, 1);
    QVERIFY(readAll(page).contains("width=\"77\""));
    QVERIFY(readAll(page).contains("background=\"first.gif\""));
    // The working page keeps its own names.
    QVERIFY(readAll(qs(workspace().pagePath())).contains("background=\"Untitled1.gif\""));
}

void DesktopGuiTest::saveAsDropsTheExtensionAndMovesTheLocation() {
    start();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("shop.html"));
    action("actionSaveAs")->trigger();
    QVERIFY(QFileInfo::exists(saveDir_.filePath(QStringLiteral("shop.htm"))));
    QVERIFY(QFileInfo::exists(saveDir_.filePath(QStringLiteral("shop.gif"))));
    QVERIFY(!QFileInfo::exists(saveDir_.filePath(QStringLiteral("shop.html"))));
    QVERIFY(!QFileInfo::exists(saveDir_.filePath(QStringLiteral("shop-cell.gif"))));

    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("other.htm"));
    action("actionSaveAs")->trigger();
    QCOMPARE(chooser_->saveAsked, 2);
    QCOMPARE(app_.mainFrame()->documents().front()->title(), QStringLiteral("other"));
    QVERIFY(QFileInfo::exists(saveDir_.filePath(QStringLiteral("other.htm"))));
    QVERIFY(QFileInfo::exists(saveDir_.filePath(QStringLiteral("shop.htm"))));
}

void DesktopGuiTest::failedSaveAsTellsWhyAndKeepsTheLocation() {
    start();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("shop.htm"));
    action("actionSaveAs")->trigger();
    const QByteArray saved = readAll(saveDir_.filePath(QStringLiteral("shop.htm")));

    chooser_->saveAnswer = QStringLiteral("/proc/no-such-folder/other.htm");
    {
        MessageCloser closer;
        action("actionSaveAs")->trigger();
        QCOMPARE(closer.texts.size(), 1);
        const QString& told = closer.texts.front();
        QVERIFY2(told.startsWith(QStringLiteral("The table was not saved.")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("No such file or directory")), qPrintable(told));
    }
    QCOMPARE(app_.mainFrame()->documents().front()->title(), QStringLiteral("shop"));

    // The next Save goes where the document was saved before, without asking.
    workspace().panel()->widthEdit()->setText(QStringLiteral("320"));
    action("actionSave")->trigger();
    QCOMPARE(chooser_->saveAsked, 2);
    const QByteArray again = readAll(saveDir_.filePath(QStringLiteral("shop.htm")));
    QVERIFY(again != saved);
    QVERIFY(again.contains("width=\"320\""));
}

void DesktopGuiTest::saveWritesTheCellPatternOnlyWithOne() {
    start();
    TableWorkspace& s = workspace();
    QFile cell(qs(s.cellPatternPath()));
    QVERIFY(cell.open(QIODevice::WriteOnly));
    cell.write("cell pattern");
    cell.close();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("patterned"));
    action("actionSave")->trigger();
    QVERIFY(!QFileInfo::exists(saveDir_.filePath(QStringLiteral("patterned-cell.gif"))));

    s.panel()->model().setHasCellPattern(true);
    action("actionSave")->trigger();
    QCOMPARE(readAll(saveDir_.filePath(QStringLiteral("patterned-cell.gif"))),
             QByteArray("cell pattern"));
    QVERIFY(
        readAll(saveDir_.filePath(QStringLiteral("patterned.htm"))).contains("patterned-cell.gif"));
}

void DesktopGuiTest::saveAsksOnceBeforeReplacingFiles() {
    start();
    QFile existing(saveDir_.filePath(QStringLiteral("taken.gif")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("someone else's picture");
    existing.close();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("taken"));
    chooser_->replaceAnswer = false;
    action("actionSave")->trigger();
    QCOMPARE(chooser_->replaceAsked, 1);
    QCOMPARE(chooser_->replaceAskedAbout,
             QStringList{saveDir_.filePath(QStringLiteral("taken.gif"))});
    QVERIFY(!QFileInfo::exists(saveDir_.filePath(QStringLiteral("taken.htm"))));
    QCOMPARE(readAll(existing.fileName()), QByteArray("someone else's picture"));
    QCOMPARE(app_.mainFrame()->documents().front()->title(), QStringLiteral("Untitled1"));

    chooser_->replaceAnswer = true;
    action("actionSave")->trigger();
    QCOMPARE(chooser_->replaceAsked, 2);
    QCOMPARE(readAll(existing.fileName()), QByteArray(TestHome::kDefaultAnimation));
}

void DesktopGuiTest::openedDocumentAsksWhereToSave() {
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("shop.htm"));
    QFile file(opened);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html>kept</html>");
    file.close();
    // A page Plaxon did not write opens as a default table, and the user is told so.
    QString told;
    QTimer::singleShot(0, [&told] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            told = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->close();
        }
    });
    CMainFrame& frame = start({}, {opened});
    QVERIFY2(told.contains(QStringLiteral("not written by Plaxon")), qPrintable(told));
    QCOMPARE(workspace().panel()->tableWidth(), 450);
    QCOMPARE(frame.documents().size(), std::size_t{1});
    QCOMPARE(frame.documents().front()->title(), QStringLiteral("shop"));
    QCOMPARE(frame.documents().front()->pathName(), opened);

    // Until it is saved, the clipboard lists its working files and Copy All saves nothing.
    action("actionCopyAll")->trigger();
    QCOMPARE(chooser_->saveAsked, 0);
    QCOMPARE(clipboardFiles().front(), qs(workspace().pagePath()));

    chooser_->saveAnswer = dir.filePath(QStringLiteral("saved"));
    action("actionSave")->trigger();
    QCOMPARE(chooser_->saveAsked, 1);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("saved.htm"))));
    QCOMPARE(readAll(opened), QByteArray("<html>kept</html>"));
}

void DesktopGuiTest::openingAMissingFileFailsStartUp() {
    // The message box of a failed open would wait for the user; close it as it appears.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    home_.resetProfile();
    QTemporaryDir dir;
    QVERIFY(!app_.initInstance({dir.filePath(QStringLiteral("missing.htm"))}));
}

void DesktopGuiTest::fileListsGoOnTheClipboardForFileManagers() {
    start();
    const TableWorkspace& s = workspace();
    action("actionCopyAnimationFile")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QCOMPARE(clipboardFiles(), QStringList{qs(s.animationPath())});
    const QByteArray gnome = data->data(QStringLiteral("x-special/gnome-copied-files"));
    QCOMPARE(gnome, QByteArray("copy\n") + QUrl::fromLocalFile(qs(s.animationPath())).toEncoded());

    // The design goes with them, written for the clipboard.
    action("actionCopyAll")->trigger();
    const QString design = qs(s.workingFiles().design);
    QCOMPARE(clipboardFiles(), (QStringList{qs(s.pagePath()), qs(s.animationPath()), design}));
    QVERIFY(readAll(design).contains("plaxon-design"));
}

void DesktopGuiTest::copyCellPatternNeedsACellPattern() {
    start();
    TableWorkspace& s = workspace();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    {
        const MessageCloser messages;
        action("actionCopyCellPattern")->trigger();
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(messages.texts.front().contains(QStringLiteral("no cell pattern")));
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    s.panel()->model().setHasCellPattern(true);
    action("actionCopyCellPattern")->trigger();
    QCOMPARE(clipboardFiles(), QStringList{qs(s.cellPatternPath())});
    action("actionCopyAll")->trigger();
    QCOMPARE(clipboardFiles(), (QStringList{qs(s.pagePath()), qs(s.animationPath()),
                                            qs(s.cellPatternPath()), qs(s.workingFiles().design)}));
}

// The animation copied is the one the preview shows: the saved file while it is current, the
// working file once a change came after the save.
void DesktopGuiTest::copyAnimationFileCopiesWhatThePreviewShows() {
    start();
    TableWorkspace& s = workspace();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("shown"));
    action("actionSave")->trigger();
    action("actionCopyAnimationFile")->trigger();
    QCOMPARE(clipboardFiles(), QStringList{saveDir_.filePath(QStringLiteral("shown.gif"))});

    s.panel()->widthEdit()->setText(QStringLiteral("98"));
    action("actionCopyAnimationFile")->trigger();
    QCOMPARE(clipboardFiles(), QStringList{qs(s.animationPath())});
}

void DesktopGuiTest::copyAllOfASavedDocumentSavesAndListsTheSavedFiles() {
    start();
    TableWorkspace& s = workspace();
    s.panel()->model().setHasCellPattern(true);
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("all"));
    action("actionSave")->trigger();
    s.panel()->widthEdit()->setText(QStringLiteral("99"));
    action("actionCopyAll")->trigger();
    QCOMPARE(chooser_->saveAsked, 1);
    QCOMPARE(clipboardFiles(), (QStringList{saveDir_.filePath(QStringLiteral("all.htm")),
                                            saveDir_.filePath(QStringLiteral("all.gif")),
                                            saveDir_.filePath(QStringLiteral("all-cell.gif")),
                                            saveDir_.filePath(QStringLiteral("all.plaxon"))}));
    QVERIFY(readAll(saveDir_.filePath(QStringLiteral("all.htm"))).contains("width=\"99\""));
}

void DesktopGuiTest::copyTableTagCutsTheSavedPagesMarkup() {
    start();
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("tagged"));
    action("actionSaveAs")->trigger();
    action("actionCopyTableTag")->trigger();
    const QString tag = QApplication::clipboard()->text();
    QVERIFY(tag.startsWith(QStringLiteral("<table width=")));
    QVERIFY(tag.endsWith(QStringLiteral("</table>\r")));
    QCOMPARE(tag.count(QStringLiteral("<tr>")), 3);  // the outer row and the grid's two
    QCOMPARE(tag.count(QStringLiteral("<td bgcolor=")), 6);
    // Once saved, the tag names the saved images.
    QVERIFY(tag.contains(QStringLiteral("background=\"tagged.gif\"")));
}

void DesktopGuiTest::aboutAndHelpShowTheirTexts() {
    CMainFrame& frame = start();
    QTimer::singleShot(0, [] {
        QWidget* about = QApplication::activeModalWidget();
        QVERIFY(about != nullptr);
        QCOMPARE(about->windowTitle(), QStringLiteral("About Plaxon"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("versionLabel"))->text(),
                 QStringLiteral("Plaxon Version 1.0"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("noticeLabel"))->text(),
                 QStringLiteral("Patent Pending"));
        about->close();
    });
    action("actionAbout")->trigger();

    action("actionHelp")->trigger();
    auto* help = frame.findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Table Properties")));
    // It closes with Esc and with Ctrl+W.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        action("actionHelp")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->browser(), key.key(), key.keyboardModifiers());
        QVERIFY(!help->isVisible());
    }
}

// Whatever the screen and the scale, the first window, the panel with its Animate Table button
// and the help lie wholly on the screen.
void DesktopGuiTest::windowsFitTheScreen() {
    CMainFrame& frame = start();
    frame.showNormal();
    const QRect screen = frame.screen()->availableGeometry();
    QTRY_VERIFY2(
        screen.contains(frame.frameGeometry()),
        qPrintable(
            QStringLiteral("%1 on %2").arg(rectText(frame.frameGeometry()), rectText(screen))));
    TablePro& panel = *workspace().panel();
    QVERIFY(panel.isVisible());
    QTRY_VERIFY2(screen.contains(panel.frameGeometry()),
                 qPrintable(rectText(panel.frameGeometry())));
    auto* animate = panel.findChild<QPushButton*>(QStringLiteral("animateButton"));
    QVERIFY(animate != nullptr);
    const QRect button(animate->mapToGlobal(QPoint(0, 0)), animate->size());
    QVERIFY2(screen.contains(button), qPrintable(rectText(button)));
    action("actionHelp")->trigger();
    auto* help = frame.findChild<HelpWindow*>();
    QVERIFY(help != nullptr && help->isVisible());
    QVERIFY2(help->frameGeometry().height() <= screen.height() &&
                 help->frameGeometry().width() <= screen.width(),
             qPrintable(rectText(help->frameGeometry())));
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::DesktopGuiTest)
#include "DesktopGuiTest.moc"
