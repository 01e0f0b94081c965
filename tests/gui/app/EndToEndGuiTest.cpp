// The desktop program used as a person uses it, on a real X display: two documents made
// through the panel, the animation dialogs, the cell pattern dialogs and the file dialog, then
// every saved file checked against the others and against what plaxon-cli writes for the same
// settings. The steps run in order; after a failed step the rest are skipped, so the first
// failure names the step that broke.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QWebEngineView>
#include <map>
#include <memory>

#include "gui/anim/AnimationDialog.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "tests/gui/DesktopTestSupport.h"
#include "tests/gui/ModalScript.h"
#include "tests/support/GifReader.h"

namespace plaxon::test {

namespace {

// Looks the child up by object name and type together, so a widget with the right name but another
// class counts as missing. A miss ends the whole program through qFatal, because the returned
// reference has no way to say "not found".
template <class T>
T& control(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("No control %s in %s", name, qPrintable(parent.objectName()));
    return *found;
}

void click(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
}

// Replaces a field's text by typing, as a person does: select all, then the keys.
void retype(QLineEdit& field, const QString& text) {
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

// Builds a step and does nothing itself; the clicks happen when the script calls the step with an
// open dialog. The list and button names are kept as bare pointers, so pass string literals, while
// the item is copied.
ModalStep chooseRow(const char* list, const QString& item, const char* button) {
    return [list, item, button](QDialog& dialog) {
        auto& rows = control<QListWidget>(dialog, list);
        const QList<QListWidgetItem*> found = rows.findItems(item, Qt::MatchExactly);
        if (found.isEmpty())
            qFatal("No item %s", qPrintable(item));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget. The row has to be chosen before the button is pressed, since the button
        // acts on the current choice.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {},
                          rows.visualItemRect(found.front()).center());
        click(control<QPushButton>(dialog, button));
    };
}

// A click toggles the box, so it is pressed only when its state differs from the wanted one. The
// row choice is then run at once on the same dialog, which makes both actions a single step of the
// script.
ModalStep pickPattern(const QString& item, bool saveToFile) {
    return [item, saveToFile](QDialog& dialog) {
        auto& box = control<QCheckBox>(dialog, "saveBox");
        if (box.isChecked() != saveToFile)
            click(box);
        chooseRow("patternList", item, "okButton")(dialog);
    };
}

// Accepts a dialog with the values it opened with.
ModalStep pressOk() {
    return [](QDialog& dialog) { click(control<QPushButton>(dialog, "okButton")); };
}

// Answers a message box, keeping its text for the test to check.
ModalStep acknowledge(QStringList& messages) {
    return [&messages](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        messages << (box != nullptr ? box->text() : dialog.objectName());
        dialog.accept();
    };
}

// Goes to the path's folder in the file dialog, types the file name and presses Save.
ModalStep typeFileName(const QString& path) {
    return [path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr)
            qFatal("Expected the file dialog, got %s", dialog.metaObject()->className());
        // The folder is set through the dialog and only the bare file name is typed, so the path
        // is never entered as one long text.
        const QFileInfo target(path);
        files->setDirectory(target.absolutePath());
        retype(control<QLineEdit>(dialog, "fileNameEdit"), target.fileName());
        // The button is found by its role, not its label. Save and Open both carry the accept
        // role, so the same step serves the Save As dialog and the Open dialog.
        auto& buttons = control<QDialogButtonBox>(dialog, "buttonBox");
        for (QAbstractButton* button : buttons.buttons()) {
            if (buttons.buttonRole(button) == QDialogButtonBox::AcceptRole)
                click(*button);
        }
    };
}

// Runs `action` while the script answers the dialogs it opens, then checks every step ran.
#define RUN_WITH_DIALOGS(script, action)                                                          \
    do {                                                                                          \
        action;                                                                                   \
        QVERIFY2(                                                                                 \
            (script).unexpected.isEmpty(),                                                        \
            qPrintable(QStringLiteral("unexpected dialogs: ") + (script).unexpected.join(u','))); \
        QVERIFY2((script).finished(),                                                             \
                 qPrintable(QStringLiteral("dialogs shown: ") + (script).opened.join(u',')));     \
    } while (false)

// The grid's cells in a page: rows times columns.
int countCells(const QByteArray& page) {
    return static_cast<int>(page.count("<td bgcolor"));
}

// Text for failure messages, such as "300x200, 1 frames", with the reader's error added after a
// comma when the file could not be decoded.
QString describe(const DecodedGif& gif) {
    return QStringLiteral("%1x%2, %3 frames%4")
        .arg(gif.width)
        .arg(gif.height)
        .arg(gif.frames.size())
        .arg(gif.ok ? QString() : QStringLiteral(", ") + QString::fromStdString(gif.error));
}

// True when both files show the same pictures frame by frame, with the same timing.
bool sameFrames(const DecodedGif& a, const DecodedGif& b) {
    // Two unreadable files do not count as equal. The frame counts must be compared before the
    // loop, because it uses one index for both files.
    if (!a.ok || !b.ok || a.width != b.width || a.height != b.height ||
        a.frames.size() != b.frames.size())
        return false;
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        // Decoded pixels are compared, not file bytes, so two files that are encoded differently
        // but look and play alike still match.
        if (a.frames[f].delay != b.frames[f].delay || a.shown[f].pixels != b.shown[f].pixels)
            return false;
    }
    return true;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and each step builds on what the
// earlier ones left in the program and in the fields below. Moving, renaming or inserting a slot
// therefore changes the scenario, not just the layout of the class.
class EndToEndGuiTest : public QObject {
    Q_OBJECT

public:
    EndToEndGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Runs after the last step, also when a step failed and the rest were skipped, so the program
    // is shut down either way.
    void cleanupTestCase() { app_.exitInstance(); }

    // The first document: moving stripes, a rectangle pattern in a file of its own.
    void newDocumentOpensWithItsPanel();
    void panelSetsTheTableWidthAndRows();
    void animateTableOpensMovingStripes();
    void speedFieldChangesTheGenerator();
    void saveAnimatedGifWritesTheAnimation();
    void previewShowsTheMovingStripes();
    void rectangleCellPatternIsSavedToItsOwnFile();
    void saveAsWritesTheFirstSet();
    // The second document: flowing clouds, a rounded rectangle cut into the frames.
    void secondDocumentHidesItsCellsForFlowingClouds();
    void roundedRectangleIsCutIntoTheNextSave();
    void saveAsWritesTheSecondSet();
    // What was saved, against itself and against the command line.
    void firstSetMatchesItsSettings();
    void secondSetMatchesItsSettings();
    // The designs come back: close, open, save again.
    void savedDocumentsCloseWithoutAsking();
    void openRestoresBothDesigns();
    void saveAfterOpenWritesIdenticalFiles();

private:
    CPlaxonDoc& newDocument();
    // Everything here goes through document_: panel(), dialog() and the workspace paths all follow
    // it. A step that turns to another document must set document_ first, and nothing may be asked
    // of it while it is null.
    TableWorkspace& workspace() const { return *document_->workspace(); }
    TablePro& panel() const { return *workspace().panel(); }
    AnimationDialog& dialog() const;
    CPlaxonView& view() const;
    void openAnimation(const QString& type);
    void saveAnimatedGif();
    void saveAs(const QString& path);
    QImage previewShot() const;
    void takeScreenshot(const QString& name) const;
    // Runs plaxon-cli into `folder` (made when missing); fails the step when it does not succeed.
    bool runCli(const QString& folder, const QStringList& arguments) const;
    QString saved(const QString& name) const { return output_.filePath(name); }
    // The command line writes the same base names as the program, so its output needs a folder of
    // its own to leave the saved files alone. An empty name gives the reference folder itself.
    QString reference(const QString& name) const {
        return output_.filePath(QStringLiteral("reference/") + name);
    }

    // Both references come from main() and are not owned; the objects must outlive this one.
    TestHome& home_;
    CPlaxonApp& app_;
    // Holds the saved sets and the reference files, and is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir output_;
    // The document the current step works on, not owned. It points at a closed document between
    // the closing step and the opening step, which sets it anew.
    CPlaxonDoc* document_ = nullptr;
    // Emptied before each step and filled by saveAnimatedGif(), which expects exactly one message
    // in it. A step can therefore call that helper once; a second call would find two messages.
    QStringList messages_;
    // Name of the first step that failed, empty while all is well. init() reads it to skip what
    // follows.
    QString brokenStep_;
    QString screenshotFolder_;
    // The first document's animation settings, as its dialog showed them.
    QString firstWidth_;
    QString firstHeight_;
    // Copy of the first document's working animation, taken at its Save As, because workspace()
    // leads to the second document by the time the files are compared.
    QByteArray firstWorkingAnimation_;
    // Every saved file's bytes before the documents were closed.
    std::map<QString, QByteArray> savedBytes_;
};

// If a check fails here, Qt Test runs none of the steps.
void EndToEndGuiTest::initTestCase() {
    QVERIFY(output_.isValid());
    // An unset variable gives an empty folder, which turns the screenshots off.
    screenshotFolder_ = qEnvironmentVariable("PLAXON_SCREENSHOT_DIR");
    // The program data the build makes: the default animation, clips, patterns and previews.
    home_.resetProfile({{QStringLiteral("directory"), QStringLiteral(PLAXON_DATA_DIR "/")},
                        {QStringLiteral("left"), 0},
                        {QStringLiteral("top"), 0},
                        {QStringLiteral("right"), 1280},
                        {QStringLiteral("bottom"), 800},
                        {QStringLiteral("maximized"), 0}});
    QVERIFY2(app_.initInstance({}), "the program did not start");
    // The steps send mouse clicks and read pixels from the screen, so the main window must really
    // be shown before the first one starts.
    QVERIFY(QTest::qWaitForWindowExposed(app_.mainFrame()));
}

void EndToEndGuiTest::init() {
    if (!brokenStep_.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the step %1 failed").arg(brokenStep_)));
    messages_.clear();
}

// Runs after each step. A skipped step has not failed, so it leaves the recorded name alone and
// the skip message keeps naming the step that broke.
void EndToEndGuiTest::cleanup() {
    if (QTest::currentTestFailed())
        brokenStep_ = QString::fromLatin1(QTest::currentTestFunction());
}

CPlaxonDoc& EndToEndGuiTest::newDocument() {
    // The count before and after proves that the action made exactly one document. The new one is
    // taken from the end of the list, so this relies on the main frame adding documents at the
    // back.
    const std::size_t before = app_.mainFrame()->documents().size();
    control<QAction>(*app_.mainFrame(), "actionNew").trigger();
    const std::vector<CPlaxonDoc*> documents = app_.mainFrame()->documents();
    if (documents.size() != before + 1)
        qFatal("New made no document");
    return *documents.back();
}

AnimationDialog& EndToEndGuiTest::dialog() const {
    // The cast yields null both when no dialog is open and when the open one has another type, so
    // a single test covers both.
    auto* open = qobject_cast<AnimationDialog*>(workspace().activeAnimationDialog());
    if (open == nullptr)
        qFatal("No animation dialog is open");
    return *open;
}

CPlaxonView& EndToEndGuiTest::view() const {
    CPlaxonView* active = app_.mainFrame()->activeView();
    // The preview is grabbed from the screen, where only the active window can be counted on to be
    // in front. Stopping here keeps previewShot() from measuring another document's page.
    if (active == nullptr || &active->document() != document_)
        qFatal("The document's window is not the active one");
    return *active;
}

// The script must exist before the click, since the type list opens and is answered while the
// click is being handled. The checks in the macro return from the function they stand in, so a
// failure ends only this helper; the calling step runs on but is already marked as failed.
void EndToEndGuiTest::openAnimation(const QString& type) {
    ModalScript script({chooseRow("typeList", type, "nextButton")});
    RUN_WITH_DIALOGS(script, click(control<QPushButton>(panel(), "animateButton")));
}

void EndToEndGuiTest::saveAnimatedGif() {
    ModalScript script({acknowledge(messages_)});
    RUN_WITH_DIALOGS(script, click(control<QPushButton>(dialog(), "saveButton")));
    // Counts all messages since the step began, not just this save's, which is why other boxes in
    // the same step are collected in a list of their own.
    QCOMPARE(messages_.size(), 1);
    // It names no working folder, which goes at exit: Save is what keeps the file.
    QVERIFY(messages_.front().startsWith(QStringLiteral("Animated gif saved to disk\n")));
    QVERIFY(messages_.front().contains(QStringLiteral("File > Save keeps it")));
}

// The name may come with or without an extension; the steps that call this check which files
// result.
void EndToEndGuiTest::saveAs(const QString& path) {
    ModalScript script({typeFileName(path)});
    RUN_WITH_DIALOGS(script, control<QAction>(*app_.mainFrame(), "actionSaveAs").trigger());
}

QImage EndToEndGuiTest::previewShot() const {
    // view() first makes sure that the window in front belongs to document_.
    QWebEngineView* browser = view().browser();
    const QPoint origin = browser->mapToGlobal(QPoint(0, 0));
    // Takes the pixels from the screen, so anything lying over the browser is in the picture as
    // well. The fixed format makes shots comparable with each other and gives every pixel full
    // alpha.
    QImage shot = browser->screen()
                      ->grabWindow(0, origin.x(), origin.y(), browser->width(), browser->height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
    // The tool windows over the preview show the animation's colours in their colour boxes;
    // only the page counts.
    QPainter painter(&shot);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Subtracting the browser's origin turns screen coordinates into picture coordinates: with
        // the browser at (100, 80), a dialog at (150, 90) is painted over at (50, 10). The frame
        // geometry takes in the title bar. White works as the filler because the stripe colours
        // are searched without white.
        if (window->isVisible() && qobject_cast<const QDialog*>(window) != nullptr)
            painter.fillRect(window->frameGeometry().translated(-origin), Qt::white);
    }
    return shot;
}

void EndToEndGuiTest::takeScreenshot(const QString& name) const {
    // Leaves before the wait, so runs without a screenshot folder lose no time.
    if (screenshotFolder_.isEmpty())
        return;
    // Give the preview time to load and play a few frames.
    QTest::qWait(2000);
    const QString path = screenshotFolder_ + QLatin1Char('/') + name;
    // Pictures are an extra: one that cannot be written gives a warning and does not fail the
    // step.
    if (!app_.primaryScreen()->grabWindow(0).save(path))
        qWarning("Cannot write %s", qPrintable(path));
}

bool EndToEndGuiTest::runCli(const QString& folder, const QStringList& arguments) const {
    QDir().mkpath(folder);
    QProcess cli;
    // The arguments name the output by a bare base name, so the working directory decides where
    // the files land.
    cli.setWorkingDirectory(folder);
    cli.start(QStringLiteral(PLAXON_CLI_PATH), arguments);
    // Waits up to two minutes. waitForFinished also returns false when the program could not be
    // started, so the exit code is looked at only after a real finish.
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0) {
        qWarning("plaxon-cli %s: %s", qPrintable(arguments.join(u' ')),
                 cli.readAllStandardError().constData());
        return false;
    }
    return true;
}

void EndToEndGuiTest::newDocumentOpensWithItsPanel() {
    // Must come before any use of panel(), which reaches the panel through document_.
    document_ = &newDocument();
    QCOMPARE(document_->title(), QStringLiteral("Untitled2"));
    QVERIFY(QTest::qWaitFor([this] { return panel().isVisible(); }));
    QCOMPARE(panel().windowTitle(), QStringLiteral("Table Properties"));
    QCOMPARE(control<QLineEdit>(panel(), "widthEdit").text(), QStringLiteral("450"));
}

void EndToEndGuiTest::panelSetsTheTableWidthAndRows() {
    retype(control<QLineEdit>(panel(), "widthEdit"), QStringLiteral("300"));
    // The rows field is an editable combo box, so the typing goes to the line edit inside it.
    retype(*control<QComboBox>(panel(), "rowsList").lineEdit(), QStringLiteral("3"));
    QCOMPARE(panel().model().tableWidth(), 300);
    QCOMPARE(panel().model().rows(), 3);
    // Reads the page from disk without any save, which shows that panel edits reach the working
    // page by themselves. The three typed rows and the three columns the table already has make
    // nine cells.
    const QByteArray page = readAll(qs(workspace().pagePath()));
    QVERIFY2(page.contains("width=\"300\""), page.constData());
    QCOMPARE(countCells(page), 3 * 3);
}

void EndToEndGuiTest::animateTableOpensMovingStripes() {
    openAnimation(QStringLiteral("Moving Stripes"));
    QCOMPARE(dialog().windowTitle(), QStringLiteral("Moving Stripes"));
    QVERIFY(dialog().isVisible());
    QCOMPARE(workspace().currentKind(), AnimationKind::MovingStripes);
}

void EndToEndGuiTest::speedFieldChangesTheGenerator() {
    retype(control<QLineEdit>(dialog(), "speedEdit"), QStringLiteral("10"));
    QCOMPARE(control<QLineEdit>(dialog(), "speedEdit").text(), QStringLiteral("10"));
    // Kept as the dialog shows them, so the later steps compare against these values and hand them
    // to the command line without assuming a size.
    firstWidth_ = control<QLineEdit>(dialog(), "widthEdit").text();
    firstHeight_ = control<QLineEdit>(dialog(), "heightEdit").text();
}

void EndToEndGuiTest::saveAnimatedGifWritesTheAnimation() {
    // With the old file gone, a GIF found after the save can only come from that save.
    QFile::remove(qs(workspace().animationPath()));
    saveAnimatedGif();
    const DecodedGif gif = readGif(workspace().animationPath());
    QVERIFY2(gif.ok && gif.frames.size() > 1, qPrintable(describe(gif)));
    QCOMPARE(QString::number(gif.width), firstWidth_);
    QCOMPARE(QString::number(gif.height), firstHeight_);
}

void EndToEndGuiTest::previewShowsTheMovingStripes() {
    // The stripes' own colours, less the page's and the cells' white.
    const DecodedGif gif = readGif(workspace().animationPath());
    // Collected from the first frame only. qRgb sets alpha to 255, and the lookup below forces the
    // same alpha onto the screen pixels, so only the colour decides a match.
    QSet<QRgb> stripes;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            const Rgb c = gif.color(0, x, y);
            stripes.insert(qRgb(redOf(c), greenOf(c), blueOf(c)));
        }
    }
    stripes.remove(qRgb(255, 255, 255));
    QVERIFY(!stripes.isEmpty());

    // The table's place in the preview: the box around the stripe-coloured pixels.
    const auto stripeBox = [&stripes](const QImage& shot, int& count) {
        QRect box;
        count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (stripes.contains(shot.pixel(x, y) | 0xff000000u)) {
                    box |= QRect(x, y, 1, 1);
                    ++count;
                }
            }
        }
        return box;
    };
    // The page loads and the browser paints in its own time; a busy machine may take tens of
    // seconds. With the cells shown, the stripes fill the spacing between them.
    QImage first;
    QRect table;
    int count = 0;
    // Every poll takes a new shot and overwrites first, table and count. The values of the last
    // poll are the ones used below, so the shot and the box always belong together.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     first = previewShot();
                     table = stripeBox(first, count);
                     return count > 2000;
                 },
                 60000),
             qPrintable(QStringLiteral("stripe-coloured pixels in the preview: %1").arg(count)));
    // The table is 300 wide and 200 high; ten pixels either way are allowed. A stray patch of
    // stripe colour elsewhere in the preview would stretch the box and fail here.
    QVERIFY2(table.width() >= 290 && table.width() <= 310 && table.height() >= 190 &&
                 table.height() <= 210,
             qPrintable(QStringLiteral("the stripes span %1x%2 pixels")
                            .arg(table.width())
                            .arg(table.height())));
    bool moved = false;
    // 40 attempts 250 ms apart make the 10 seconds named in the message; the first difference ends
    // the loop. Only the table's box is compared, so a change elsewhere in the preview does not
    // pass for movement.
    for (int attempt = 0; attempt < 40 && !moved; ++attempt) {
        QTest::qWait(250);
        moved = previewShot().copy(table) != first.copy(table);
    }
    QVERIFY2(moved, "the stripes did not move in 10 seconds");
    takeScreenshot(QStringLiteral("screenshot.png"));
}

void EndToEndGuiTest::rectangleCellPatternIsSavedToItsOwnFile() {
    // Removed first so that the file read below must be the one this pattern writes.
    QFile::remove(qs(workspace().cellPatternPath()));
    // With the box ticked the script has two dialogs, the list and the rectangle's settings, and
    // no message follows. The pattern cut into the frames, used for the second document, brings a
    // third.
    ModalScript script({pickPattern(QStringLiteral("Rectangle..."), true), pressOk()});
    RUN_WITH_DIALOGS(script, click(control<QPushButton>(dialog(), "cellPatternButton")));
    QCOMPARE(script.opened,
             (QStringList{QStringLiteral("cellPattern"), QStringLiteral("rectCellPattern")}));
    QVERIFY(panel().model().hasCellPattern());
    const DecodedGif cells = readGif(workspace().cellPatternPath());
    QVERIFY2(cells.ok && cells.frames.size() == 1, qPrintable(describe(cells)));
    QCOMPARE(cells.width, 300);
    QCOMPARE(cells.height, 200);
    // The animation keeps its own size: the pattern lies over it in the page.
    QCOMPARE(control<QLineEdit>(dialog(), "widthEdit").text(), firstWidth_);
    QVERIFY(readAll(qs(workspace().pagePath())).contains("-cell.gif"));
}

void EndToEndGuiTest::saveAsWritesTheFirstSet() {
    // Typed with ".html" on purpose: the set must come out as "first.htm" and its companions, with
    // no "first.html" beside them, and the title loses the extension.
    saveAs(saved(QStringLiteral("first.html")));
    QCOMPARE(document_->title(), QStringLiteral("first"));
    for (const char* name : {"first.htm", "first.gif", "first-cell.gif", "first.plaxon"})
        QVERIFY2(QFile::exists(saved(QLatin1String(name))), name);
    QVERIFY(!QFile::exists(saved(QStringLiteral("first.html"))));
    firstWorkingAnimation_ = readAll(qs(workspace().animationPath()));
}

void EndToEndGuiTest::secondDocumentHidesItsCellsForFlowingClouds() {
    // From here on the helpers work on the second document, while the first stays open behind it
    // until both are closed.
    document_ = &newDocument();
    QVERIFY(QTest::qWaitFor([this] { return panel().isVisible(); }));
    // Without the cells over it, the whole pattern shows.
    click(control<QCheckBox>(panel(), "showCellsBox"));
    QVERIFY(!panel().model().showCells());
    // A page with hidden cells has no cell with a background colour, so the same count that gave
    // nine for the first document must give none.
    QCOMPARE(countCells(readAll(qs(workspace().pagePath()))), 0);
    openAnimation(QStringLiteral("Flowing Clouds"));
    QCOMPARE(dialog().windowTitle(), QStringLiteral("Flowing Colouds"));
    QCOMPARE(workspace().currentKind(), AnimationKind::FlowingClouds);
    saveAnimatedGif();
}

void EndToEndGuiTest::roundedRectangleIsCutIntoTheNextSave() {
    // Read before the pattern is chosen, to prove below that choosing it does not touch the
    // animation on disk.
    const QByteArray before = readAll(qs(workspace().animationPath()));
    // A separate list, because saveAnimatedGif() further down expects its own message to be the
    // only one in messages_.
    QStringList told;
    ModalScript script(
        {pickPattern(QStringLiteral("Rounded Rectangle..."), false), pressOk(), acknowledge(told)});
    RUN_WITH_DIALOGS(script, click(control<QPushButton>(dialog(), "cellPatternButton")));
    QCOMPARE(script.opened,
             (QStringList{QStringLiteral("cellPattern"), QStringLiteral("roundRectCellPattern"),
                          QStringLiteral("QMessageBox")}));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains(QStringLiteral("took the table's size, 450 × 200")),
             qPrintable(told.front()));
    // With the box unticked the pattern goes into the animation's frames, so the table itself has
    // no pattern to lay over the page.
    QVERIFY(!panel().model().hasCellPattern());
    // The animation takes the table's size; the pattern waits for the next save.
    QCOMPARE(control<QLineEdit>(dialog(), "widthEdit").text(), QStringLiteral("450"));
    QCOMPARE(control<QLineEdit>(dialog(), "heightEdit").text(), QStringLiteral("200"));
    QCOMPARE(readAll(qs(workspace().animationPath())), before);
    saveAnimatedGif();
    const DecodedGif gif = readGif(workspace().animationPath());
    QVERIFY2(gif.ok && gif.width == 450 && gif.height == 200, qPrintable(describe(gif)));
    takeScreenshot(QStringLiteral("screenshot-pattern.png"));
}

void EndToEndGuiTest::saveAsWritesTheSecondSet() {
    // No extension is typed this time, and the page must still be named "second.htm". No cell file
    // may appear, as the pattern is part of the animation.
    saveAs(saved(QStringLiteral("second")));
    QCOMPARE(document_->title(), QStringLiteral("second"));
    QVERIFY(QFile::exists(saved(QStringLiteral("second.htm"))));
    QVERIFY(QFile::exists(saved(QStringLiteral("second.gif"))));
    QVERIFY(!QFile::exists(saved(QStringLiteral("second-cell.gif"))));
}

void EndToEndGuiTest::firstSetMatchesItsSettings() {
    // Repeats what was done by hand: width 300, 3 rows, stripes at speed 10 in the size the dialog
    // showed, and a rectangle in its own file. A setting changed in the earlier steps has to be
    // changed here as well.
    QVERIFY(runCli(
        reference(QString()),
        {QStringLiteral("first"), QStringLiteral("--table-width"), QStringLiteral("300"),
         QStringLiteral("--rows"), QStringLiteral("3"), QStringLiteral("--animation"),
         QStringLiteral("moving-stripes"), QStringLiteral("--speed"), QStringLiteral("10"),
         QStringLiteral("--width"), firstWidth_, QStringLiteral("--height"), firstHeight_,
         QStringLiteral("--cell-pattern"), QStringLiteral("rect"), QStringLiteral("--cell-file")}));
    // The page names its own files and lays the pattern over the animation.
    QCOMPARE(readAll(saved(QStringLiteral("first.htm"))),
             readAll(reference(QStringLiteral("first.htm"))));
    const DecodedGif animation = readGif(saved(QStringLiteral("first.gif")).toStdString());
    const DecodedGif expected = readGif(reference(QStringLiteral("first.gif")).toStdString());
    QVERIFY2(sameFrames(animation, expected),
             qPrintable(describe(animation) + QStringLiteral(" against ") + describe(expected)));
    const DecodedGif cells = readGif(saved(QStringLiteral("first-cell.gif")).toStdString());
    QVERIFY2(sameFrames(cells, readGif(reference(QStringLiteral("first-cell.gif")).toStdString())),
             qPrintable(describe(cells)));
    // The saved images are the working ones.
    QCOMPARE(readAll(saved(QStringLiteral("first.gif"))), firstWorkingAnimation_);
}

void EndToEndGuiTest::secondSetMatchesItsSettings() {
    // The clouds are random, so the command line gives the page and the pattern: its cell
    // pattern file is clear exactly where the animation shows.
    QVERIFY(runCli(
        reference(QStringLiteral("page")),
        {QStringLiteral("second"), QStringLiteral("--hide-cells"), QStringLiteral("--animation"),
         QStringLiteral("flowing-clouds"), QStringLiteral("--width"), QStringLiteral("450"),
         QStringLiteral("--height"), QStringLiteral("200"), QStringLiteral("--cell-pattern"),
         QStringLiteral("roundrect")}));
    // Both runs use the base name "second", so each gets its own folder; in a shared one the later
    // run would overwrite the page of the earlier.
    QVERIFY(runCli(reference(QStringLiteral("pattern")),
                   {QStringLiteral("second"), QStringLiteral("--cell-pattern"),
                    QStringLiteral("roundrect"), QStringLiteral("--cell-file")}));
    QCOMPARE(readAll(saved(QStringLiteral("second.htm"))),
             readAll(reference(QStringLiteral("page/second.htm"))));

    const DecodedGif animation = readGif(saved(QStringLiteral("second.gif")).toStdString());
    const DecodedGif pattern =
        readGif(reference(QStringLiteral("pattern/second-cell.gif")).toStdString());
    QVERIFY2(animation.ok && animation.frames.size() > 1, qPrintable(describe(animation)));
    QVERIFY2(pattern.ok && pattern.width == animation.width && pattern.height == animation.height,
             qPrintable(describe(pattern) + QStringLiteral(" against ") + describe(animation)));
    int shown = 0;
    for (std::size_t f = 0; f < animation.frames.size(); ++f) {
        for (int y = 0; y < animation.height; ++y) {
            for (int x = 0; x < animation.width; ++x) {
                const bool onPattern = pattern.transparentAt(0, x, y);
                // The two must be opposites at each pixel: where the pattern is clear the cloud is
                // drawn, elsewhere the animation is clear. Equal values are the failure. The
                // pattern has one picture, so its frame 0 is held against every frame of the
                // animation.
                if (animation.transparentAt(f, x, y) == onPattern) {
                    QFAIL(qPrintable(QStringLiteral("frame %1 at (%2, %3): %4 the pattern")
                                         .arg(f)
                                         .arg(x)
                                         .arg(y)
                                         .arg(onPattern ? "clear on" : "drawn off")));
                }
                shown += onPattern ? 1 : 0;
            }
        }
    }
    // Guards against a pattern that is clear nowhere: an entirely clear animation would then pass
    // the loop without showing a single cloud pixel.
    QVERIFY(shown > 0);
}

void EndToEndGuiTest::savedDocumentsCloseWithoutAsking() {
    for (const char* name : {"first.htm", "first.gif", "first-cell.gif", "first.plaxon",
                             "second.htm", "second.gif", "second.plaxon"}) {
        QVERIFY2(QFile::exists(saved(QLatin1String(name))), name);
        // Must be read before the documents are opened and saved again, as that save writes over
        // the same files.
        savedBytes_[QLatin1String(name)] = readAll(saved(QLatin1String(name)));
    }
    // An empty script expects no dialog, so a question about unsaved changes would be reported as
    // unexpected.
    ModalScript script({});
    RUN_WITH_DIALOGS(script, {
        while (!app_.mainFrame()->documents().empty()) {
            control<QAction>(*app_.mainFrame(), "actionClose").trigger();
            // Qt carries out deleteLater() only when such events are delivered, and this loop does
            // not return to the event loop. Delivering them here completes pending deletions
            // before the list is looked at again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
}

void EndToEndGuiTest::openRestoresBothDesigns() {
    // The page, which finds its design beside it, and the design file itself.
    for (const QString& name : {QStringLiteral("first.htm"), QStringLiteral("second.plaxon")}) {
        // The script is made anew for each file, since each one answers a single file dialog.
        ModalScript script({typeFileName(saved(name))});
        RUN_WITH_DIALOGS(script, control<QAction>(*app_.mainFrame(), "actionOpen").trigger());
    }
    const std::vector<CPlaxonDoc*> documents = app_.mainFrame()->documents();
    QCOMPARE(documents.size(), std::size_t{2});
    // The documents are expected in the order they were opened. dialog() also proves that opening
    // brought the animation dialog back, since it stops the program when none is open.
    document_ = documents.at(0);
    QCOMPARE(document_->title(), QStringLiteral("first"));
    QCOMPARE(workspace().currentKind(), AnimationKind::MovingStripes);
    QCOMPARE(control<QLineEdit>(dialog(), "widthEdit").text(), firstWidth_);
    QCOMPARE(control<QLineEdit>(dialog(), "heightEdit").text(), firstHeight_);
    QCOMPARE(panel().rows(), 3);
    document_ = documents.at(1);
    QCOMPARE(document_->title(), QStringLiteral("second"));
    QCOMPARE(workspace().currentKind(), AnimationKind::FlowingClouds);
    QVERIFY(!control<QCheckBox>(panel(), "showCellsBox").isChecked());
    // Filling the panel and the dialog from the design must not count as an edit.
    QVERIFY(!document_->isModified());
}

void EndToEndGuiTest::saveAfterOpenWritesIdenticalFiles() {
    for (CPlaxonDoc* doc : app_.mainFrame()->documents()) {
        ModalScript script({});
        // Saving a document that already has a path must ask nothing, hence the empty script.
        RUN_WITH_DIALOGS(script, QVERIFY(doc->workspace()->save()));
    }
    // Compares bytes, not pictures, for both sets. The second set's clouds are random, so this
    // holds only if saving keeps the opened animation and does not draw a new one.
    for (const auto& [name, bytes] : savedBytes_)
        QVERIFY2(readAll(saved(name)) == bytes, qPrintable(name));
}

}  // namespace plaxon::test

int main(int argc, char** argv) {
    // Made before the application and so destroyed after it; the test object comes last and goes
    // first, which keeps its two references valid for its whole life.
    plaxon::test::TestHome home;
    // Qt wants this set before the application object exists; the web view in the preview shares
    // OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The file dialog is Qt's own, so the test can type into it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    plaxon::CPlaxonApp app(argc, argv);
    plaxon::test::EndToEndGuiTest tests(home, app);
    // The result is the number of failed steps, so the process exits with 0 only when none failed.
    return QTest::qExec(&tests, argc, argv);
}

#include "EndToEndGuiTest.moc"
