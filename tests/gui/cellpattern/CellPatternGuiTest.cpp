// The Cell Pattern command as the animation dialogs run it: the chooser's list and preview, its
// OK, double click and Cancel, and the two shape dialogs with their fields.

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/CellPatternSteps.h"
#include "core/image/BmpWriter.h"
#include "gui/anim/CellPatternCommand.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/cellpattern/CellPattern.h"
#include "gui/cellpattern/RectCellPattern.h"
#include "gui/cellpattern/RoundRectCellPattern.h"
#include "gui/table/TablePro.h"
#include "tests/gui/DesktopTestSupport.h"
#include "tests/gui/ModalScript.h"

namespace plaxon::test {

namespace {

using Step = ModalStep;

// Gives a control that is surely there: a missing one, or one of another type, ends the whole run
// with its name. Callers can therefore use the pointer without a check. QVERIFY would not compile
// here, as it returns without a value.
template <class T>
T* child(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("No control %s", name);
    return found;
}

void click(QDialog& dialog, const char* button) {
    child<QPushButton>(dialog, button)->click();
}

// Gives -1 when no entry has exactly this text, and the first match when several do. Passed to
// setCurrentRow(), -1 leaves the list without a current row.
int rowOf(const QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> items = list.findItems(text, Qt::MatchExactly);
    return items.isEmpty() ? -1 : list.row(items.front());
}

// Picks `item` in the chooser, sets the save box and confirms.
Step choose(const QString& item, bool save) {
    // Both values are copied, since the step runs only after choose() has returned.
    return [item, save](QDialog& dialog) {
        auto* list = child<QListWidget>(dialog, "patternList");
        list->setCurrentRow(rowOf(*list, item));
        child<QCheckBox>(dialog, "saveBox")->setChecked(save);
        // Comes last, because OK ends the choice; with a shape selected, the shape dialog follows.
        click(dialog, "okButton");
    };
}

// Keeps only the pointer, so `button` has to be a string literal or something else that outlives
// the script.
Step press(const char* button) {
    return [button](QDialog& dialog) { click(dialog, button); };
}

// Writes a two-colour bitmap, asking `dark` for each pixel from left to right and top to bottom.
// True gives index 0, black; false gives index 1, white.
void writePattern(const QString& path, int width, int height,
                  const std::function<bool(int, int)>& dark) {
    BmpImage image{width, height, {}, {kBlack, kWhite}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(dark(x, y) ? 0 : 1);
    }
    if (!writeBmp(path.toStdString(), image, 1))
        qFatal("Cannot write %s", qPrintable(path));
}

// Counts the pixels with index 0, those where the pattern lets the animation show. Index 1 means
// covered by a cell.
int patternPixels(const Image& mask) {
    int count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x)
            count += mask.index(x, y) == 0 ? 1 : 0;
    }
    return count;
}

// The order counts: these are rows 0, 1 and 2 of the chooser's list, and the bitmaps begin at row
// 3.
const QStringList kFixedItems{QStringLiteral("No Cell Pattern"),
                              QStringLiteral("Rounded Rectangle..."),
                              QStringLiteral("Rectangle...")};

}  // namespace

// Runs the Cell Pattern command against a small folder of test bitmaps and checks its three
// results: the table model's flag, the separate pattern file and the mask in the generator. init()
// builds the folder, starts the program and makes a generator with two size fields, which take the
// place of an animation dialog. A test then either builds a chooser or shape dialog directly to
// look at its controls, or passes a ModalScript to runCommand() and compares the state afterwards.
// A pattern goes into its own file or is cut into the frames, never both.
class CellPatternGuiTest : public QObject {
    Q_OBJECT

public:
    CellPatternGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    void cleanup();

    void listsTheFixedItemsThenTheBitmapsByName();
    void missingOrEmptyFolderListsTheFixedItemsOnly();
    void openingClearsTheCellPatternFlagAndTheSaveBox();
    void previewFollowsTheSelection();
    void shapeDialogsOfferTheirDefaults();
    void okAppliesTheChoice_data();
    void okAppliesTheChoice();
    void doubleClickConfirmsTheItem();
    void browseAddsABitmapOfTheUsersOwn();
    void unreadableBitmapIsReportedAndCutsNothingIn();
    void cancelledChooserLeavesThePatternAsItWas();
    void cancelledShapeDialogLeavesThePatternAsItWas_data();
    void cancelledShapeDialogLeavesThePatternAsItWas();
    void keyboardStartsInTheListAndTabsInReadingOrder();
    void reopenedDialogsShowThePatternTheTableHas_data();
    void reopenedDialogsShowThePatternTheTableHas();
    void shapeFieldsAreReadAsNumbers_data();
    void shapeFieldsAreReadAsNumbers();

private:
    QString patternFolder() const {
        return home_.programDirectory() + QStringLiteral("CellPattern");
    }
    // Reads the page from disk at each call, so it shows the last write and not what the model
    // holds. Latin-1 turns every byte into one character, so the conversion cannot fail.
    QString page() const { return QString::fromLatin1(readAll(qs(workspace_->pagePath()))); }
    bool cellFileExists() const { return QFile::exists(qs(workspace_->cellPatternPath())); }
    QStringList listed(const CellPattern& chooser) const;
    // The animation dialog's "Cell Pattern" button, with the dialog's size fields.
    void runCommand(ModalScript& script);

    TestHome& home_;
    CPlaxonApp& app_;
    // Belongs to the document that init() finds, as does the panel. Both are fetched anew for each
    // test and are not used after cleanup().
    TableWorkspace* workspace_ = nullptr;
    TablePro* panel_ = nullptr;
    // Owned by the test, because no animation dialog is open that would hold it.
    std::unique_ptr<GeneratorBase> generator_;
    // Stand alone without a dialog around them; the command gets plain pointers and writes new
    // sizes into them.
    std::unique_ptr<QLineEdit> widthField_;
    std::unique_ptr<QLineEdit> heightField_;
};

void CellPatternGuiTest::init() {
    home_.resetProfile();
    // The folder is built afresh each time, since tests delete it or rely on its exact content.
    QDir(patternFolder()).removeRecursively();
    // Makes CellPattern and, inside it, a folder named like a bitmap, which the list has to leave
    // out.
    QDir(home_.programDirectory()).mkpath(QStringLiteral("CellPattern/Folder.bmp"));
    QDir(home_.programDirectory()).mkpath(QStringLiteral("previews"));
    const QString folder = patternFolder() + QLatin1Char('/');
    // The left half is black: x from 0 to 4 of 10. okAppliesTheChoice() relies on this when it
    // picks its two points.
    writePattern(folder + QStringLiteral("Star.bmp"), 10, 10, [](int x, int) { return x < 5; });
    // The extension in capitals must be found as well. The black diagonal lets the preview test
    // check single pixels.
    writePattern(folder + QStringLiteral("Dots.BMP"), 6, 3, [](int x, int y) { return x == y; });
    writePattern(folder + QStringLiteral("clouds.bmp"), 4, 4, [](int, int) { return true; });
    // The name has a dot of its own, so only the last part may be cut off: the list shows "a.b".
    writePattern(folder + QStringLiteral("a.b.bmp"), 4, 4, [](int, int) { return false; });
    // Begins with the two letters of a bitmap file but has no valid header behind them, so it is
    // listed and fails only when it is read.
    QFile broken(folder + QStringLiteral("Broken.bmp"));
    if (broken.open(QIODevice::WriteOnly))
        broken.write("BM no bitmap");
    // A file of another type, which must not be listed.
    QFile notes(folder + QStringLiteral("notes.txt"));
    if (notes.open(QIODevice::WriteOnly))
        notes.write("not a pattern");
    // The pictures shown for the two shapes. Their size of 224 × 158 is what the preview test
    // expects.
    for (const char* preview : {"previews/rectangle.bmp", "previews/rounded-rectangle.bmp"}) {
        writePattern(home_.programDirectory() + QLatin1String(preview), 224, 158,
                     [](int x, int) { return x < 4; });
    }

    if (!app_.initInstance({}))
        qFatal("The program did not start");
    workspace_ = app_.mainFrame()->documents().front()->workspace();
    panel_ = workspace_->panel();
    // A pattern file already there would make cellFileExists() true before the command has done
    // anything.
    QFile::remove(qs(workspace_->cellPatternPath()));

    // An animation of its own size, whose dialog shows that size.
    generator_ = std::make_unique<GeneratorBase>(300, 120, 300, 120, 2);
    // This is the same path that cellFileExists() looks at.
    generator_->setCellPatternPath(workspace_->cellPatternPath());
    // Both fields start at the generator's own size, 300 × 120, so a change to the table's 450 ×
    // 200 is easy to tell.
    widthField_ = std::make_unique<QLineEdit>(QStringLiteral("300"));
    heightField_ = std::make_unique<QLineEdit>(QStringLiteral("120"));
}

void CellPatternGuiTest::cleanup() {
    // Dropped before the program ends, so that it does not outlive the workspace it was used with.
    generator_.reset();
    app_.exitInstance();
}

QStringList CellPatternGuiTest::listed(const CellPattern& chooser) const {
    const auto* list = child<QListWidget>(chooser, "patternList");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void CellPatternGuiTest::runCommand(ModalScript& script) {
    // Returns only when all dialogs of the command are closed, so the script must be complete
    // before the call.
    runCellPatternCommand(*workspace_, AnimationKind::FlowingClouds, *generator_, widthField_.get(),
                          heightField_.get(), app_.mainFrame());
    // Dialogs beyond the script's steps fail the test by name. The macro leaves only this helper;
    // the failure is still recorded for the test that called it.
    QVERIFY2(script.unexpected.isEmpty(), qPrintable(script.unexpected.join(u',')));
}

void CellPatternGuiTest::listsTheFixedItemsThenTheBitmapsByName() {
    const CellPattern chooser(*panel_, *generator_, app_.programDirectory(), app_.mainFrame());
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Table Cell Pattern"));
    const QStringList bitmaps{QStringLiteral("a.b"), QStringLiteral("Broken"),
                              QStringLiteral("clouds"), QStringLiteral("Dots"),
                              QStringLiteral("Star")};
    // The order ignores case. Sorting by character code would put Broken, Dots and Star before a.b
    // and clouds. Broken is in the list because its content is not looked at yet.
    QCOMPARE(listed(chooser), kFixedItems + bitmaps);
}

void CellPatternGuiTest::missingOrEmptyFolderListsTheFixedItemsOnly() {
    // First the folder is missing altogether, then it exists but is empty. Each check builds a new
    // chooser, which reads the folder again.
    QDir(patternFolder()).removeRecursively();
    QCOMPARE(listed(CellPattern(*panel_, *generator_, app_.programDirectory(), app_.mainFrame())),
             kFixedItems);
    QDir().mkpath(patternFolder());
    QCOMPARE(listed(CellPattern(*panel_, *generator_, app_.programDirectory(), app_.mainFrame())),
             kFixedItems);
}

void CellPatternGuiTest::openingClearsTheCellPatternFlagAndTheSaveBox() {
    panel_->model().setHasCellPattern(true);
    // Building the chooser is enough to clear the flag; nothing is clicked. The command has to put
    // the flag back when the user cancels, as cancelledChooserLeavesThePatternAsItWas() checks.
    const CellPattern chooser(*panel_, *generator_, app_.programDirectory(), app_.mainFrame());
    QVERIFY(!panel_->model().hasCellPattern());
    QVERIFY(!child<QCheckBox>(chooser, "saveBox")->isChecked());
    // The access key mark is taken out, so the check does not depend on which letter carries it.
    QCOMPARE(child<QCheckBox>(chooser, "saveBox")->text().remove(QLatin1Char('&')),
             QStringLiteral("Save Cell Pattern to a new Gif File"));
    // Row 1 is the rounded rectangle, the choice offered when the table has no pattern yet.
    QCOMPARE(child<QListWidget>(chooser, "patternList")->currentRow(), 1);
    QCOMPARE(chooser.selection(), 1);
}

void CellPatternGuiTest::previewFollowsTheSelection() {
    CellPattern chooser(*panel_, *generator_, app_.programDirectory(), app_.mainFrame());
    auto* list = child<QListWidget>(chooser, "patternList");
    const auto* preview = child<QLabel>(chooser, "patternPreview");
    // An empty pixmap has the size 0 × 0, which stands for "no preview" below.
    const auto previewSize = [preview] { return preview->pixmap().size(); };
    QCOMPARE(previewSize(), QSize(224, 158));  // the rounded rectangle at opening

    // Entries without a picture follow entries with one, so a preview left over from the entry
    // before would show as a wrong size.
    const QList<std::pair<QString, QSize>> shown{
        {QStringLiteral("Rectangle..."), QSize(224, 158)}, {QStringLiteral("Dots"), QSize(6, 3)},
        {QStringLiteral("Broken"), QSize(0, 0)},           {QStringLiteral("Star"), QSize(10, 10)},
        {QStringLiteral("No Cell Pattern"), QSize(0, 0)},
    };
    for (const auto& [item, size] : shown) {
        list->setCurrentRow(rowOf(*list, item));
        QCOMPARE(chooser.selection(), rowOf(*list, item));
        // QVERIFY2 instead of QCOMPARE, so that the failure text names the entry.
        QVERIFY2(previewSize() == size, qPrintable(item));
    }
    // The bitmap at its natural size, on white.
    list->setCurrentRow(rowOf(*list, QStringLiteral("Dots")));
    const QImage dots = preview->pixmap().toImage();
    // Dots is black where x equals y: (1, 1) lies on the diagonal, (2, 1) beside it. No scaling
    // may move these points.
    QCOMPARE(dots.pixelColor(1, 1), QColor(Qt::black));
    QCOMPARE(dots.pixelColor(2, 1), QColor(Qt::white));
}

void CellPatternGuiTest::shapeDialogsOfferTheirDefaults() {
    // Built directly and never shown: the defaults are in the fields as soon as the dialog exists.
    const RectCellPattern rect(*panel_, *generator_, app_.mainFrame());
    QCOMPARE(rect.windowTitle(), QStringLiteral("Rectangle Cell Pattern"));
    QCOMPARE(child<QLineEdit>(rect, "borderEdit")->text(), QStringLiteral("5"));
    QCOMPARE(child<QLineEdit>(rect, "marginEdit")->text(), QStringLiteral("0"));

    const RoundRectCellPattern round(*panel_, *generator_, app_.mainFrame());
    QCOMPARE(round.windowTitle(), QStringLiteral("Rounded Rectangle Cell Pattern"));
    QCOMPARE(child<QLineEdit>(round, "borderEdit")->text(), QStringLiteral("5"));
    QCOMPARE(child<QLineEdit>(round, "cornerEdit")->text(), QStringLiteral("50"));
    QCOMPARE(child<QLineEdit>(round, "marginEdit")->text(), QStringLiteral("2"));

    // findChildren() gives the labels in the order they were added, which is why the list can be
    // compared as a whole.
    QStringList labels;
    for (const QLabel* label : round.findChildren<QLabel*>())
        labels << label->text();
    // Each label names its field and leads to it by an access key of its own.
    QCOMPARE(labels, (QStringList{QStringLiteral("&Border:"), QStringLiteral("&Corner Radius:"),
                                  QStringLiteral("&Outer Margin:")}));
}

void CellPatternGuiTest::okAppliesTheChoice_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("save");
    // Object name of the shape dialog that should follow the chooser; empty when none should.
    QTest::addColumn<QString>("shapeDialog");
    QTest::addColumn<bool>("cellFile");     // the flag, the file and the page's cell layer
    QTest::addColumn<QPoint>("patternAt");  // a pattern pixel of the built mask; none: no mask
    QTest::addColumn<QPoint>("coveredAt");

    const QString none;
    const QString rect = QStringLiteral("rectCellPattern");
    const QString round = QStringLiteral("roundRectCellPattern");
    const QString rectItem = QStringLiteral("Rectangle...");
    const QString roundItem = QStringLiteral("Rounded Rectangle...");
    const QString star = QStringLiteral("Star");
    // The default table: 450 × 200, border 5, 2 rows, 3 columns.
    QTest::addRow("no pattern") << QStringLiteral("No Cell Pattern") << true << none << false
                                << QPoint() << QPoint();
    // The table has 3 × 2 cells, so 450 / 3 / 2 = 75 and 200 / 2 / 2 = 50 is the middle of the
    // first one, inside the outline and covered. With margin 0 the outline reaches (1, 1).
    QTest::addRow("rectangle as a file")
        << rectItem << true << rect << true << QPoint(1, 1) << QPoint(75, 50);
    QTest::addRow("rectangle cut into the frames")
        << rectItem << false << rect << false << QPoint(1, 1) << QPoint(75, 50);
    // A corner radius of 50 keeps the outline away from the cell's corner, so the pattern point
    // lies near the middle of the top edge instead.
    QTest::addRow("rounded rectangle as a file")
        << roundItem << true << round << true << QPoint(76, 3) << QPoint(76, 50);
    QTest::addRow("rounded rectangle cut into the frames")
        << roundItem << false << round << false << QPoint(76, 3) << QPoint(76, 50);
    // Star's left half is black; it is stretched to 148 × 97 at (2, 2) in the first cell.
    QTest::addRow("bitmap as a file")
        << star << true << none << true << QPoint(10, 50) << QPoint(120, 50);
    // Half of 148 is 74, so the black part runs from x = 2 to about x = 75: 10 lies in it, 120
    // well to the right of it.
    QTest::addRow("bitmap cut into the frames")
        << star << false << none << false << QPoint(10, 50) << QPoint(120, 50);
}

void CellPatternGuiTest::okAppliesTheChoice() {
    QFETCH(QString, item);
    QFETCH(bool, save);
    QFETCH(QString, shapeDialog);
    QFETCH(bool, cellFile);
    QFETCH(QPoint, patternAt);
    QFETCH(QPoint, coveredAt);
    // A page with the cell layer and frames being cut, from an earlier choice.
    panel_->model().setHasCellPattern(true);
    panel_->refreshPage();
    // Both marks start set, as no single choice would leave them. Each row therefore has at least
    // one of them to clear.
    generator_->setMaskFlag(true);

    // The shapes need a second step, OK with the defaults; a bitmap or no pattern ends with the
    // chooser.
    std::vector<Step> steps{choose(item, save)};
    if (!shapeDialog.isEmpty())
        steps.push_back(press("okButton"));
    ModalScript script(steps);
    runCommand(script);

    QStringList expectedDialogs{QStringLiteral("cellPattern")};
    if (!shapeDialog.isEmpty())
        expectedDialogs << shapeDialog;
    QCOMPARE(script.opened, expectedDialogs);
    QCOMPARE(workspace_->currentKind(), AnimationKind::FlowingClouds);
    // The flag, the file and the page's cell layer have to agree: a page that names a file that is
    // not there would be broken, and so would a file that no page uses.
    QCOMPARE(panel_->model().hasCellPattern(), cellFile);
    QCOMPARE(cellFileExists(), cellFile);
    QCOMPARE(page().contains(QStringLiteral("-cell.gif")), cellFile);
    // QPoint() is (0, 0), which counts as null, so a row cannot use the origin as its pattern
    // point.
    const bool pattern = !patternAt.isNull();
    // Frames are cut only when there is a pattern and it has no file of its own. "Rectangle"
    // without the save box gives true; with the box, or with no pattern, it gives false.
    QCOMPARE(generator_->maskFlag(), pattern && !cellFile);
    // The mask is built in both cases, since the pattern file is made from it too.
    QCOMPARE(generator_->maskSource() != nullptr, pattern);
    if (pattern) {
        const Image& mask = *generator_->maskSource();
        // The mask has the table's size, not the generator's 300 × 120.
        QCOMPARE(QSize(mask.width(), mask.height()), QSize(450, 200));
        QCOMPARE(mask.index(patternAt.x(), patternAt.y()), 0);
        QCOMPARE(mask.index(coveredAt.x(), coveredAt.y()), 1);
    }
    // Frames cut by a table-sized mask take the table's size; a pattern file leaves it alone.
    const QSize size = cellFile ? QSize(300, 120) : QSize(450, 200);
    // Choosing no pattern also brings in the table's size: cellFile is false in that row, so 450 ×
    // 200 is expected.
    QCOMPARE(widthField_->text(), QString::number(size.width()));
    QCOMPARE(heightField_->text(), QString::number(size.height()));
    QCOMPARE(QSize(generator_->width(), generator_->height()), size);
}

void CellPatternGuiTest::doubleClickConfirmsTheItem() {
    panel_->model().setHasCellPattern(true);
    panel_->refreshPage();
    generator_->setMaskFlag(true);
    ModalScript script({[](QDialog& dialog) {
        auto* list = child<QListWidget>(dialog, "patternList");
        // Item 0 is "No Cell Pattern", which needs no further dialog. The rectangle is in viewport
        // coordinates, and so the mouse events go to the viewport, not to the list.
        const QRect item = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        if (dialog.isVisible())
            dialog.reject();  // the double click did nothing: fail below, do not wait
    }});
    runCommand(script);
    QCOMPARE(script.opened, QStringList{QStringLiteral("cellPattern")});
    QVERIFY(!generator_->maskFlag());
    QVERIFY(!page().contains(QStringLiteral("-cell.gif")));
    // The table's width, as after OK on the same entry; the field began with 300.
    QCOMPARE(widthField_->text(), QStringLiteral("450"));
}

void CellPatternGuiTest::browseAddsABitmapOfTheUsersOwn() {
    const QTemporaryDir mine;
    const QString heart = mine.filePath(QStringLiteral("Heart.bmp"));
    // Black above one diagonal, so some pattern pixels are left whatever size it is stretched to.
    writePattern(heart, 8, 8, [](int x, int y) { return x + y < 8; });
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), mine.path());
    QString startedIn;
    QStringList filters;
    QString selected;
    const Step pickHeart = [&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        startedIn = files.directory().absolutePath();
        filters = files.nameFilters();
        files.selectFile(heart);
        dialog.accept();
    };
    // The click returns only when the file dialog is closed, so the entry read after it is the one
    // that browsing added and selected.
    const Step browseThenConfirm = [&selected](QDialog& chooser) {
        click(chooser, "browseButton");
        selected = child<QListWidget>(chooser, "patternList")->currentItem()->text();
        click(chooser, "okButton");
    };
    // The first step is still running when the second is used: the file dialog opens from within
    // the chooser, and steps are taken in the order dialogs open.
    ModalScript script({browseThenConfirm, pickHeart});
    runCommand(script);

    QCOMPARE(script.opened,
             (QStringList{QStringLiteral("cellPattern"), QStringLiteral("QFileDialog")}));
    QCOMPARE(startedIn, mine.path());
    QVERIFY2(filters.front().contains(QStringLiteral("*.bmp")), qPrintable(filters.front()));
    QCOMPARE(filters.back(), QStringLiteral("All files (*)"));
    // Listed by its base name, like the bitmaps of the program's own folder.
    QCOMPARE(selected, QStringLiteral("Heart"));
    QVERIFY(generator_->maskSource() != nullptr);
    QVERIFY(patternPixels(*generator_->maskSource()) > 0);
}

void CellPatternGuiTest::unreadableBitmapIsReportedAndCutsNothingIn() {
    QString message;
    // The second step answers the message box that reports the file, and its text is kept for the
    // check below.
    ModalScript script({choose(QStringLiteral("Broken"), true), [&message](QDialog& box) {
                            message = qobject_cast<QMessageBox*>(&box)->text();
                            box.accept();
                        }});
    runCommand(script);
    QVERIFY2(message.contains(QStringLiteral("Broken.bmp")), qPrintable(message));
    // The empty pattern leaves no pattern pixel: the file covers the animation with the cells.
    QVERIFY(generator_->maskSource() != nullptr);
    QCOMPARE(patternPixels(*generator_->maskSource()), 0);
    QVERIFY(cellFileExists());
}

void CellPatternGuiTest::cancelledChooserLeavesThePatternAsItWas() {
    panel_->model().setHasCellPattern(true);
    // Rows and colour differ from the defaults, so they can reach the generator only if the
    // command copies the table even when the user cancels.
    panel_->model().setRows(4);
    panel_->model().setCellColor(makeRgb(255, 0, 0));
    generator_->setMaskFlag(true);
    ModalScript script({press("cancelButton")});
    runCommand(script);

    QCOMPARE(workspace_->currentKind(), AnimationKind::FlowingClouds);
    // The table's values have arrived, the changed ones as well as the untouched ones such as 3
    // columns and border 5.
    QCOMPARE(generator_->rows(), 4);
    QCOMPARE(generator_->columns(), 3);
    QCOMPARE(generator_->tableWidth(), 450);
    QCOMPARE(generator_->tableHeight(), 200);
    QCOMPARE(generator_->border(), 5);
    QCOMPARE(generator_->cellColor(), makeRgb(255, 0, 0));
    // Opening the chooser clears this flag, so finding it set means that the cancel put it back.
    QVERIFY(panel_->model().hasCellPattern());
    QVERIFY(generator_->maskFlag());
    // The next table edit still writes the page with its cell layer.
    panel_->widthEdit()->setText(QStringLiteral("460"));
    QVERIFY(panel_->model().hasCellPattern());
    // A cancelled choice builds no mask and writes no file; both would be signs of a pattern
    // applied halfway.
    QVERIFY(generator_->maskSource() == nullptr);
    QVERIFY(!cellFileExists());
    QCOMPARE(widthField_->text(), QStringLiteral("300"));
    QCOMPARE(generator_->width(), 300);
}

void CellPatternGuiTest::cancelledShapeDialogLeavesThePatternAsItWas_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("hadCellPattern");
    // In each row the save box is the opposite of what the table had before, so a choice that
    // leaks through the cancel changes a flag.
    QTest::addRow("rectangle as a file over a cut pattern")
        << QStringLiteral("Rectangle...") << true << false;
    QTest::addRow("rounded rectangle cut into the frames over a pattern file")
        << QStringLiteral("Rounded Rectangle...") << false << true;
}

void CellPatternGuiTest::cancelledShapeDialogLeavesThePatternAsItWas() {
    QFETCH(QString, item);
    QFETCH(bool, save);
    QFETCH(bool, hadCellPattern);
    panel_->model().setHasCellPattern(hadCellPattern);
    // Exactly one of the two marks is set at the start: an earlier pattern is either in a file or
    // cut into the frames.
    generator_->setMaskFlag(!hadCellPattern);
    ModalScript script({choose(item, save), press("cancelButton")});
    runCommand(script);
    // Two dialogs prove that the cancel was pressed in the shape dialog, not in the chooser.
    QCOMPARE(script.opened.size(), 2);
    // Nothing of the chooser's choices stays: no mask, no file, the size as it was.
    QCOMPARE(panel_->model().hasCellPattern(), hadCellPattern);
    QCOMPARE(generator_->maskFlag(), !hadCellPattern);
    QVERIFY(generator_->maskSource() == nullptr);
    QVERIFY(!cellFileExists());
    QCOMPARE(widthField_->text(), QStringLiteral("300"));
    QCOMPARE(heightField_->text(), QStringLiteral("120"));
}

void CellPatternGuiTest::keyboardStartsInTheListAndTabsInReadingOrder() {
    QStringList visited;
    ModalScript script({[&visited](QDialog& chooser) {
        // Without an active window there is no focus widget to ask. The chooser is closed then, so
        // that the command can return, and the empty list fails the comparison.
        if (!QTest::qWaitForWindowActive(&chooser)) {
            chooser.reject();
            return;
        }
        // Five controls take the focus. The sixth round shows that Tab leads back to the list.
        for (int i = 0; i < 6; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        click(chooser, "cancelButton");
    }});
    runCommand(script);
    QCOMPARE(visited, (QStringList{"patternList", "browseButton", "okButton", "cancelButton",
                                   "saveBox", "patternList"}));
}

void CellPatternGuiTest::reopenedDialogsShowThePatternTheTableHas_data() {
    QTest::addColumn<QString>("pattern");  // a shape, or a bitmap of the folder by name
    QTest::addColumn<bool>("separateFile");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("fields");  // the shape dialog's, in the order of its fields
    // The numbers differ from the defaults of 5 and 0, so a dialog that ignores the table's
    // pattern is found out. Each entry is "field=value".
    QTest::addRow("rectangle, cut")
        << "rect" << false << "Rectangle..." << QStringList{"borderEdit=3", "marginEdit=4"};
    QTest::addRow("rounded, own file")
        << "roundrect" << true << "Rounded Rectangle..."
        << QStringList{"borderEdit=7", "cornerEdit=20", "marginEdit=1"};
    // The empty list of fields also tells the test that this row is a bitmap, which has no shape
    // dialog.
    QTest::addRow("bitmap of the folder") << "Star" << true << "Star" << QStringList{};
}

void CellPatternGuiTest::reopenedDialogsShowThePatternTheTableHas() {
    QFETCH(QString, pattern);
    QFETCH(bool, separateFile);
    QFETCH(QString, selected);
    QFETCH(QStringList, fields);
    const bool bitmap = fields.isEmpty();
    // A bitmap is known by its full path, a shape by its short word; the other settings start from
    // their defaults.
    CellPatternSettings current = defaultCellPattern(
        bitmap
            ? (patternFolder() + QLatin1Char('/') + pattern + QStringLiteral(".bmp")).toStdString()
            : pattern.toStdString());
    if (!bitmap) {
        for (const QString& field : fields) {
            // Takes the part after the equals sign: "borderEdit=3" gives 3. The start of the name
            // decides where it goes, and a name that is neither border nor corner is the margin.
            const int value = field.section(u'=', 1).toInt();
            if (field.startsWith(QLatin1String("border")))
                current.border = value;
            else if (field.startsWith(QLatin1String("corner")))
                current.radius = value;
            else
                current.margin = value;
        }
    }
    current.separateFile = separateFile;
    // Puts the pattern in place as an earlier confirmed choice would, without opening a dialog.
    workspace_->cellPatternChosen(current);

    // Enter in each dialog, as a user who only looks, keeps the pattern as it is.
    QString shownItem;
    // Starts with the wrong value, so the comparison fails if the chooser never opens.
    bool shownSave = !separateFile;
    QStringList shownFields;
    // The steps refer to local variables, which is fine because runCommand() returns before they
    // go out of scope.
    std::vector<ModalStep> steps{[&](QDialog& chooser) {
        const auto* list = child<QListWidget>(chooser, "patternList");
        shownItem = list->currentItem()->text();
        shownSave = child<QCheckBox>(chooser, "saveBox")->isChecked();
        click(chooser, "okButton");
    }};
    if (!bitmap) {
        steps.push_back([&](QDialog& shape) {
            for (const QString& field : fields) {
                const QString name = field.section(u'=', 0, 0);
                // Written back in the same "field=value" form, so the two lists can be compared
                // directly.
                shownFields << name + QLatin1Char('=') +
                                   child<QLineEdit>(shape, name.toLatin1().constData())->text();
            }
            click(shape, "okButton");
        });
    }
    ModalScript script(steps);
    runCommand(script);
    QVERIFY(script.finished());
    QCOMPARE(shownItem, selected);
    QCOMPARE(shownSave, separateFile);
    QCOMPARE(shownFields, fields);
    // Compares the whole settings, so a value that was shown correctly but lost on OK is noticed
    // too.
    QCOMPARE(workspace_->cellPattern(), std::optional<CellPatternSettings>(current));
}

void CellPatternGuiTest::shapeFieldsAreReadAsNumbers_data() {
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<bool>("drawn");
    // Only the leading number counts: "-1 px" is read as -1.
    QTest::addRow("a negative odd margin draws no shapes")
        << QStringLiteral("5") << QStringLiteral("-1 px") << false;
    // Text without digits is no error; the dialog still closes with OK and draws. The space before
    // 0 does no harm either.
    QTest::addRow("a border without digits is the thinnest outline")
        << QStringLiteral("wide") << QStringLiteral(" 0") << true;
}

void CellPatternGuiTest::shapeFieldsAreReadAsNumbers() {
    QFETCH(QString, border);
    QFETCH(QString, margin);
    QFETCH(bool, drawn);
    generator_->setMaskFlag(true);
    // The dialog is used here without the command around it, so the test copies the table into the
    // generator itself. The mask needs the table's size and cells.
    copyTableInto(panel_->model(), *generator_);
    RectCellPattern dialog(*panel_, *generator_, app_.mainFrame());
    child<QLineEdit>(dialog, "borderEdit")->setText(border);
    child<QLineEdit>(dialog, "marginEdit")->setText(margin);
    // The dialog was never shown; the click still runs its OK handling and sets the result.
    click(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(generator_->maskSource() != nullptr);
    const Image& mask = *generator_->maskSource();
    QCOMPARE(patternPixels(mask) > 0, drawn);
    if (drawn) {
        // One-pixel outlines: the cell just inside the first outline is covered.
        QCOMPARE(mask.index(150, 50), 0);
        // 450 / 3 = 150 is where the second column begins. Two pixels further on, the cell already
        // covers the animation.
        QCOMPARE(mask.index(152, 50), 1);
    }
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::CellPatternGuiTest)

#include "CellPatternGuiTest.moc"
