// The main window's commands wherever the user works: shortcuts from the panel, the panel
// brought back from the View menu, and the Window menu's list of windows.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "gui/app/CChildFrame.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "tests/gui/DesktopTestSupport.h"

namespace plaxon::test {

class WindowCommandsGuiTest : public QObject {
    Q_OBJECT

public:
    WindowCommandsGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void cleanup() { app_.exitInstance(); }

    void shortcutsWorkWithTheFocusInThePanel();
    void viewMenuShowsAndHidesThePanel();
    void windowMenuListsTheWindowsAndActivatesOne();
    void onlyTheActiveDocumentsToolWindowsShow();
    void previewsNoOneSeesAreFrozen();
    void coveredPreviewsGiveUpTheirRendererAndComeBackWhenRaised();
    void aPreviewCoveredWhileItsPageChangesShowsTheNewPageWhenRaised();
    void titleNamesTheActiveDocumentHoweverTheWindowsAreArranged_data();
    void titleNamesTheActiveDocumentHoweverTheWindowsAreArranged();

private:
    CMainFrame& start() {
        startProgram(home_, app_);
        if (!QTest::qWaitForWindowActive(app_.mainFrame()))
            qFatal("The main window is not active");
        return *app_.mainFrame();
    }
    TableWorkspace& workspace(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document))->workspace();
    }
    QAction* action(const char* name) const {
        return app_.mainFrame()->findChild<QAction*>(QLatin1String(name));
    }
    QMenu* menu(const char* name) const {
        return app_.mainFrame()->menuBar()->findChild<QMenu*>(QLatin1String(name));
    }
    // The panel's width field, with the keyboard focus in the panel's window.
    QLineEdit& focusPanelField(int document = 0) const {
        TablePro& panel = *workspace(document).panel();
        panel.activateWindow();
        if (!QTest::qWaitForWindowActive(&panel))
            qFatal("The panel is not active");
        panel.widthEdit()->setFocus();
        return *panel.widthEdit();
    }

    static QWebEnginePage& pageOf(QMdiSubWindow* window) {
        return *qobject_cast<CChildFrame*>(window)->view()->browser()->page();
    }
    // The answer of a script run in the page, or an invalid one when none came.
    static QVariant evaluate(QWebEnginePage& page, const QString& script) {
        const auto answer = std::make_shared<std::optional<QVariant>>();
        page.runJavaScript(script, [answer](const QVariant& result) { *answer = result; });
        if (!QTest::qWaitFor([&] { return answer->has_value(); }, kPageTimeoutMs))
            return {};
        return **answer;
    }
    // Waits until the page shows its table file, images and all.
    static bool waitLoaded(QWebEnginePage& page) {
        return QTest::qWaitFor(
            [&] {
                return evaluate(page, QStringLiteral("location.protocol + document.readyState")) ==
                       QStringLiteral("file:complete");
            },
            kPageTimeoutMs);
    }
    static constexpr int kPageTimeoutMs = 20000;

    TestHome& home_;
    CPlaxonApp& app_;
};

void WindowCommandsGuiTest::shortcutsWorkWithTheFocusInThePanel() {
    CMainFrame& frame = start();
    QLineEdit& field = focusPanelField();
    QTest::keyClick(&field, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(frame.documents().size(), std::size_t{2});

    // Keys a field uses itself stay with the field.
    QLineEdit& second = focusPanelField(1);
    second.selectAll();
    QTest::keyClick(&second, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), second.text());
}

void WindowCommandsGuiTest::viewMenuShowsAndHidesThePanel() {
    start();
    TablePro& panel = *workspace().panel();
    QAction* toggle = action("actionTableProperties");
    QVERIFY(toggle != nullptr);
    QVERIFY(toggle->isCheckable());
    QCOMPARE(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    QVERIFY(menu("menuView")->actions().contains(toggle));

    QLineEdit& field = focusPanelField();
    QTest::keyClick(&field, Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    emit menu("menuView")->aboutToShow();
    QVERIFY(!toggle->isChecked());

    toggle->trigger();
    QVERIFY(panel.isVisible());
    emit menu("menuView")->aboutToShow();
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(!panel.isVisible());
}

void WindowCommandsGuiTest::windowMenuListsTheWindowsAndActivatesOne() {
    CMainFrame& frame = start();
    QVERIFY(frame.newDocument() != nullptr);
    QMenu* windows = menu("menuWindow");
    emit windows->aboutToShow();
    const auto item = [windows](int number) {
        return windows->findChild<QAction*>(QStringLiteral("actionWindow%1").arg(number));
    };
    QVERIFY(item(1) != nullptr && item(2) != nullptr);
    QVERIFY(item(3) == nullptr);
    QCOMPARE(item(1)->text(), QStringLiteral("&1 Untitled1"));
    QCOMPARE(item(2)->text(), QStringLiteral("&2 Untitled2"));
    QVERIFY(!item(1)->isChecked());
    QVERIFY(item(2)->isChecked());

    item(1)->trigger();
    QCOMPARE(frame.mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Untitled1"));
    // The list is made afresh each time the menu opens.
    emit windows->aboutToShow();
    QVERIFY(item(1)->isChecked());
    QVERIFY(!item(2)->isChecked());
    QCOMPARE(
        windows->findChildren<QAction*>(QRegularExpression(QStringLiteral("^actionWindow"))).size(),
        2);
}

void WindowCommandsGuiTest::onlyTheActiveDocumentsToolWindowsShow() {
    CMainFrame& frame = start();
    // A document opened while a modal dialog (the file chooser) still holds the main window.
    QMessageBox chooser(QMessageBox::Question, QStringLiteral("Open"), QStringLiteral("..."),
                        QMessageBox::Ok, &frame);
    chooser.setWindowModality(Qt::ApplicationModal);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QVERIFY(frame.newDocument() != nullptr);
    chooser.close();
    QVERIFY(!workspace(0).panel()->isVisible());
    QVERIFY(workspace(1).panel()->isVisible());

    // The same with the focus in the active document's panel.
    focusPanelField(1);
    frame.mdiArea()->activatePreviousSubWindow();
    QVERIFY(workspace(0).panel()->isVisible());
    QVERIFY(!workspace(1).panel()->isVisible());
}

void WindowCommandsGuiTest::previewsNoOneSeesAreFrozen() {
    CMainFrame& frame = start();
    action("actionNew")->trigger();
    QMdiArea* mdi = frame.mdiArea();
    const auto states = [mdi] {
        QStringList shown;
        for (QMdiSubWindow* child : mdi->subWindowList(QMdiArea::CreationOrder)) {
            const QWebEnginePage* page =
                qobject_cast<CChildFrame*>(child)->view()->browser()->page();
            shown << (page->lifecycleState() == QWebEnginePage::LifecycleState::Active
                          ? QStringLiteral("active")
                          : QStringLiteral("frozen"));
        }
        return shown.join(u' ');
    };
    // Maximized, the window in front hides the other.
    QCOMPARE(states(), QStringLiteral("frozen active"));
    mdi->setActiveSubWindow(mdi->subWindowList(QMdiArea::CreationOrder).front());
    QCOMPARE(states(), QStringLiteral("active frozen"));
    // Side by side, both show and both move; a minimized one is hidden again.
    action("actionTile")->trigger();
    QCOMPARE(states(), QStringLiteral("active active"));
    mdi->subWindowList(QMdiArea::CreationOrder).back()->showMinimized();
    QCOMPARE(states(), QStringLiteral("active frozen"));
}

void WindowCommandsGuiTest::coveredPreviewsGiveUpTheirRendererAndComeBackWhenRaised() {
    CMainFrame& frame = start();
    QMdiArea* mdi = frame.mdiArea();
    QMdiSubWindow* first = mdi->currentSubWindow();
    // Wider than the window, so that the page scrolls.
    workspace(0).panel()->widthEdit()->setText(QStringLiteral("3000"));
    QWebEnginePage& page = pageOf(first);
    QVERIFY(QTest::qWaitFor([&] {
        return waitLoaded(page) &&
               evaluate(page, QStringLiteral("scrollTo(400, 0); scrollX")).toInt() == 400;
    }));
    // The engine tells where the page is scrolled once it has drawn it there.
    QTRY_COMPARE(page.scrollPosition().x(), 400.0);

    action("actionNew")->trigger();
    QCOMPARE(page.lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
    QTRY_COMPARE(page.renderProcessPid(), qint64{0});

    mdi->setActiveSubWindow(first);
    QCOMPARE(page.lifecycleState(), QWebEnginePage::LifecycleState::Active);
    QVERIFY(waitLoaded(page));
    QVERIFY(page.renderProcessPid() != 0);
    QTRY_COMPARE(evaluate(page, QStringLiteral("scrollX")).toInt(), 400);
}

void WindowCommandsGuiTest::aPreviewCoveredWhileItsPageChangesShowsTheNewPageWhenRaised() {
    CMainFrame& frame = start();
    QMdiArea* mdi = frame.mdiArea();
    QMdiSubWindow* first = mdi->currentSubWindow();
    QVERIFY(waitLoaded(pageOf(first)));
    // A second window of the same table, in front of the first.
    action("actionNewWindow")->trigger();
    QWebEnginePage& covered = pageOf(first);
    QCOMPARE(covered.lifecycleState(), QWebEnginePage::LifecycleState::Discarded);

    workspace(0).panel()->widthEdit()->setText(QStringLiteral("321"));
    QVERIFY(waitLoaded(pageOf(mdi->currentSubWindow())));
    // The change does not bring the covered page back to life.
    QCOMPARE(covered.lifecycleState(), QWebEnginePage::LifecycleState::Discarded);

    mdi->setActiveSubWindow(first);
    QCOMPARE(covered.lifecycleState(), QWebEnginePage::LifecycleState::Active);
    const QString widened =
        QStringLiteral("document.documentElement.outerHTML.includes('width=\"321\"')");
    QTRY_VERIFY_WITH_TIMEOUT(waitLoaded(covered) && evaluate(covered, widened).toBool(),
                             kPageTimeoutMs);
}

void WindowCommandsGuiTest::titleNamesTheActiveDocumentHoweverTheWindowsAreArranged_data() {
    QTest::addColumn<QString>("arrangement");
    QTest::newRow("tiled") << QStringLiteral("actionTile");
    QTest::newRow("cascaded") << QStringLiteral("actionCascade");
}

void WindowCommandsGuiTest::titleNamesTheActiveDocumentHoweverTheWindowsAreArranged() {
    QFETCH(QString, arrangement);
    CMainFrame& frame = start();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled1"));
    action("actionNew")->trigger();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled2"));

    action(arrangement.toLatin1().constData())->trigger();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled2"));
    QMdiArea* mdi = frame.mdiArea();
    mdi->setActiveSubWindow(mdi->subWindowList(QMdiArea::CreationOrder).front());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled1"));
    mdi->activeSubWindow()->showMaximized();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled1"));
    action(arrangement.toLatin1().constData())->trigger();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled1"));

    // With the focus in the panel, the main window is not the active one; the title still
    // names the document that is left.
    workspace(0).panel()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(workspace(0).panel()));
    workspace(0).panel()->widthEdit()->setText(QStringLiteral("300"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled1*"));
    action("actionClose")->trigger();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon - Untitled2"));
    action("actionClose")->trigger();
    QCOMPARE(frame.windowTitle(), QStringLiteral("Plaxon"));
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::WindowCommandsGuiTest)
#include "WindowCommandsGuiTest.moc"
