// The Table Properties panel: every edit drives the model and rewrites the page at once.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineView>
#include <memory>

#include "gui/app/CPlaxonDoc.h"
#include "gui/app/CPlaxonView.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "gui/ui/CColorBox.h"
#include "tests/gui/DesktopTestSupport.h"

namespace plaxon::test {

// Starts the whole program and works its table panel through key clicks, mouse clicks and
// hand-emitted signals, then compares the model's getters with the page file read back from disk.
// Qt Test calls init() before and cleanup() after each test function and each data row, so the
// pointers fetched in init() serve one run only. The page file is written while an edit is being
// handled and can be checked right after a key click. The preview follows only after a delay, so
// tests that look at it call settlePreview() first.
class TableProGuiTest : public QObject {
    Q_OBJECT

public:
    TableProGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    void cleanup() { app_.exitInstance(); }

    void editsDriveTheModelAndThePage_data();
    void editsDriveTheModelAndThePage();
    void typingAppliesEveryIntermediateText();
    void selectingByProgramAppliesNothing();
    void hidingTheCellsRemovesTheGrid();
    void blackInThePanelIsPureBlack();
    void customCancelledKeepsTheColourAndRewritesThePage();
    void customConfirmedShowsInItsSwatchAndStartsAtWhiteAgain();
    void enterAndEscapeHideThePanelWithoutAnimating();
    void beyondTheCellLimitTheNoteShowsAndThePageStays();
    void beyondThePreviewLimitThePageIsWrittenButNotPreviewed();
    void digitsTypedQuicklyReloadThePreviewOnce();
    void everyFieldHasAnAccessKeyAndATooltip();

private:
    // Types `text` over what the rows list shows, as the user does.
    void typeRows(const QString& text) {
        // Works on the line edit inside the combo box, so the panel sees real typing. The Delete
        // and each digit are separate edits: typing 3334 passes through 3, 33 and 333 rows on the
        // way.
        QLineEdit* rows = control<QComboBox>("rowsList")->lineEdit();
        rows->selectAll();
        QTest::keyClick(rows, Qt::Key_Delete);
        QTest::keyClicks(rows, text);
    }
    // The page holds one "<tr>" besides those of the grid, hence the minus one: a grid of 4 rows
    // gives 5 matches.
    int pageRows() const { return int(page().count(QStringLiteral("<tr>"))) - 1; }
    QWebEngineView* browser() const {
        return app_.mainFrame()->findChild<QWebEngineView*>(QStringLiteral("preview"));
    }
    // Waits until the preview has taken the last reload asked for and loaded it.
    void settlePreview() const {
        // The reload starts only when its delay has run out. Asking isLoading() straight after an
        // edit would find the view idle and return before the load had begun, so twice the delay
        // passes first.
        QTest::qWait(2 * CPlaxonView::kReloadDelayMs);
        QTRY_VERIFY_WITH_TIMEOUT(!browser()->page()->isLoading(), 30000);
    }
    // Reads the file again on each call, so two calls around an edit can be compared.
    QString page() const { return QString::fromLatin1(readAll(qs(workspace_->pagePath()))); }
    template <class T>
    T* control(const char* name) const {
        // Searches by object name and type together and gives null when no child matches both.
        // editsDriveTheModelAndThePage() relies on that null to tell a plain line edit from a
        // combo box.
        return panel_->findChild<T*>(QLatin1String(name));
    }

    TestHome& home_;
    CPlaxonApp& app_;
    TableWorkspace* workspace_ = nullptr;
    TablePro* panel_ = nullptr;
};

void TableProGuiTest::init() {
    // Comes before the start so that the program begins with the reset profile. The tests count on
    // its starting values: width 450, border 5, 2 rows and 3 columns.
    home_.resetProfile();
    // Without a running program there is no main frame to take the pointers from, so the process
    // ends here instead of failing test by test.
    if (!app_.initInstance({}))
        qFatal("The program did not start");
    workspace_ = app_.mainFrame()->documents().front()->workspace();
    panel_ = workspace_->panel();
}

void TableProGuiTest::editsDriveTheModelAndThePage_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // getter=value
    QTest::addColumn<QString>("inPage");
    const auto row = [](const char* name, const char* field, const char* typed, const char* stored,
                        const char* inPage) {
        QTest::addRow("%s", name) << QString::fromLatin1(field) << QString::fromLatin1(typed)
                                  << QString::fromLatin1(stored) << QString::fromLatin1(inPage);
    };
    // Typing nothing leaves only the effect of the Delete key, so this row tests the empty field.
    row("cleared width stores 2", "widthEdit", "", "width=2", "<table width=\"2\"");
    row("width reads 9 characters", "widthEdit", "1234567890", "width=123456789",
        "<table width=\"123456789\"");
    // The leading space is skipped and reading ends at the "x", so " 3x5" gives 3 and the 5 is
    // lost.
    row("width stops at the first non-digit", "widthEdit", " 3x5", "width=3", "<table width=\"3\"");
    row("height typed", "heightEdit", "-7", "height=2", "height=\"2\"");
    row("border 0 stores 1", "borderList", "0", "border=1", "cellspacing=\"1\"");
    // The border is capped by the table's height, so this row depends on the height the program
    // starts with.
    row("border 200 stores half the height", "borderList", "200", "border=100",
        "cellspacing=\"100\"");
    row("rows 0 store 1", "rowsList", "0", "rows=1", "");
    row("columns typed", "columnsList", "4", "columns=4", "");
    row("text that is no number", "rowsList", "many", "rows=1", "");
}

void TableProGuiTest::editsDriveTheModelAndThePage() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, inPage);
    QLineEdit* edit = control<QLineEdit>(field.toLatin1().constData());
    // The two size fields are line edits of their own; the list fields are editable combo boxes,
    // whose inner line edit takes the typing.
    if (edit == nullptr)
        edit = control<QComboBox>(field.toLatin1().constData())->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    const TableModel& m = panel_->model();
    const QString values = QStringLiteral("width=%1 height=%2 border=%3 rows=%4 columns=%5")
                               .arg(m.tableWidth())
                               .arg(m.tableHeight())
                               .arg(m.border())
                               .arg(m.rows())
                               .arg(m.columns());
    // Splitting at the spaces compares whole entries. A plain substring search for "width=2" would
    // also accept "width=200".
    QVERIFY2(values.split(QLatin1Char(' ')).contains(stored), qPrintable(values));
    QVERIFY2(page().contains(inPage), qPrintable(page()));
    // Counts the line ending along with the tag, and accepts both forms because the file is read
    // as raw bytes. One grid row gives 1 + 1 = 2 matches.
    if (stored.startsWith(QLatin1String("rows"))) {
        QCOMPARE(page().count(QStringLiteral("<tr>\n")) + page().count(QStringLiteral("<tr>\r\n")),
                 1 + m.rows());
    }
    // A field keeps what was typed even when the model clamped it.
    QCOMPARE(edit->text(), typed);
}

void TableProGuiTest::typingAppliesEveryIntermediateText() {
    QLineEdit* width = panel_->widthEdit();
    // Cleared before the connection below, so that the list holds nothing but the three typed
    // digits.
    width->clear();
    QStringList seen;
    // Qt calls slots in the order they were connected. This one comes after those the panel
    // attached earlier, so it sees the model and the file as they stand once the digit has been
    // applied. Each entry pairs the model's width with the text between the quotes after "<table
    // width=", for example "45/45" after the second digit.
    connect(width, &QLineEdit::textChanged, this, [this, &seen] {
        seen << QString::number(panel_->model().tableWidth()) + QLatin1Char('/') +
                    page()
                        .section(QStringLiteral("<table width=\""), 1, 1)
                        .section(QLatin1Char('"'), 0, 0);
    });
    QTest::keyClicks(width, QStringLiteral("450"));
    QCOMPARE(seen, (QStringList{QStringLiteral("4/4"), QStringLiteral("45/45"),
                                QStringLiteral("450/450")}));
}

void TableProGuiTest::selectingByProgramAppliesNothing() {
    auto* border = control<QComboBox>("borderList");
    // setCurrentIndex() does not emit activated(), the signal QComboBox keeps for a choice by the
    // user. The border therefore stays at 5 until the signal is emitted by hand below.
    border->setCurrentIndex(29);
    QCOMPARE(panel_->border(), 5);
    border->activated(29);  // the user's choice of "30"
    QCOMPARE(panel_->border(), 30);
    QVERIFY(page().contains(QStringLiteral("cellspacing=\"30\"")));
}

void TableProGuiTest::hidingTheCellsRemovesTheGrid() {
    // Hiding the cells takes the grid out of the page but leaves the row and column counts in the
    // model, so showing them again can bring back the same grid.
    QTest::mouseClick(control<QCheckBox>("showCellsBox"), Qt::LeftButton);
    QVERIFY(!panel_->model().showCells());
    QVERIFY(!page().contains(QStringLiteral("<td bgcolor")));
    QCOMPARE(panel_->rows(), 2);
    QCOMPARE(panel_->columns(), 3);
}

void TableProGuiTest::blackInThePanelIsPureBlack() {
    auto* cells = control<CColorBox>("cellColorBox");
    auto* pageColor = control<CColorBox>("pageColorBox");
    // The two calls together stand for one choice by the user: the first moves the box to the
    // item, the second tells the panel. Item 2 is black and item 10 is gray, which reaches the
    // page as #808080.
    cells->setCurrentIndex(2);
    cells->activated(2);
    pageColor->setCurrentIndex(10);
    pageColor->activated(10);
    QCOMPARE(panel_->cellColor(), kBlack);
    QVERIFY(page().contains(QStringLiteral("bgcolor=\"#000000\"")));
    QVERIFY(page().contains(QStringLiteral("background-color: #808080")));
}

void TableProGuiTest::customCancelledKeepsTheColourAndRewritesThePage() {
    auto* cells = control<CColorBox>("cellColorBox");
    cells->setCurrentIndex(3);
    cells->activated(3);  // Red
    // An empty optional stands for a cancelled dialog. Setting a chooser also keeps a real colour
    // dialog from opening and blocking the test.
    cells->setCustomColorChooser([](Rgb) { return std::optional<Rgb>(); });
    // With the file gone, the red found at the end can only come from a page written after the
    // cancelled choice, not from the one written when red was chosen.
    QFile::remove(qs(workspace_->pagePath()));
    cells->setCurrentIndex(0);
    cells->activated(0);
    QCOMPARE(panel_->cellColor(), makeRgb(255, 0, 0));
    QVERIFY(page().contains(QStringLiteral("bgcolor=\"#ff0000\"")));
}

void TableProGuiTest::customConfirmedShowsInItsSwatchAndStartsAtWhiteAgain() {
    auto* cells = control<CColorBox>("cellColorBox");
    QList<Rgb> startedAt;
    cells->setCustomColorChooser([&startedAt](Rgb initial) {
        startedAt << initial;
        return std::optional<Rgb>(makeRgb(0x12, 0x34, 0x56));
    });
    cells->activated(0);
    cells->activated(0);  // the same item again still asks
    // The second request starts at white too, although the first has already put #123456 in the
    // swatch.
    QCOMPARE(startedAt, (QList<Rgb>{kWhite, kWhite}));
    QCOMPARE(cells->itemColor(0), makeRgb(0x12, 0x34, 0x56));
    QVERIFY(page().contains(QStringLiteral("bgcolor=\"#123456\"")));
}

void TableProGuiTest::enterAndEscapeHideThePanelWithoutAnimating() {
    // The panel takes ownership through the unique_ptr, while the QPointer only watches and turns
    // null once the dialog is deleted. It thus shows whether the panel dropped the dialog.
    QPointer<QDialog> marker = new QDialog(app_.mainFrame());
    panel_->registerAnimationDialog(AnimationKind::MovingStripes,
                                    std::unique_ptr<QDialog>(marker.data()));
    QVERIFY(panel_->isVisible());
    QTest::keyClick(panel_->widthEdit(), Qt::Key_Return);
    QVERIFY(!panel_->isVisible());
    QVERIFY(!marker.isNull());  // Animate Table would have closed the registered dialog
    // A QPushButton in a QDialog is autoDefault unless told otherwise, and Enter in a field could
    // then click it.
    QVERIFY(!control<QPushButton>("animateButton")->autoDefault());

    panel_->show();
    QTest::keyClick(control<QComboBox>("rowsList")->lineEdit(), Qt::Key_Enter);
    QVERIFY(!panel_->isVisible());
    QCOMPARE(control<QComboBox>("rowsList")->count(), 20);  // nothing typed was added

    panel_->show();
    QTest::keyClick(panel_->heightEdit(), Qt::Key_Escape);
    QVERIFY(!panel_->isVisible());
    QCOMPARE(panel_->tableWidth(), 450);
}

void TableProGuiTest::beyondTheCellLimitTheNoteShowsAndThePageStays() {
    auto* note = control<QLabel>("limitNote");
    QVERIFY(note->isHidden());
    const int plainHeight = panel_->height();

    // Three columns make 40,000 x 3 = 120,000 cells, under the limit of 1,000,000. One more zero
    // gives 400,000 x 3 = 1,200,000 cells, which the model accepts but the page does not.
    typeRows(QStringLiteral("40000"));  // 120,000 cells: written
    QCOMPARE(pageRows(), 40000);
    const QString written = page();
    QTest::keyClicks(control<QComboBox>("rowsList")->lineEdit(), QStringLiteral("0"));
    QCOMPARE(panel_->rows(), 400000);
    QVERIFY(!note->isHidden());
    // The preview has a lower limit with a note in the same label, so a visible note alone does
    // not prove that the cell limit was met. The text has to be checked as well.
    QVERIFY2(note->text().contains(QStringLiteral("1,200,000 cells")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("1,000,000")), qPrintable(note->text()));
    QVERIFY(panel_->height() > plainHeight);
    // The panel must grow enough to hold the whole note, not just become taller.
    QVERIFY(note->geometry().bottom() < panel_->height());
    QVERIFY(page() == written);

    // Hidden cells draw no grid, so any number of rows is written.
    QTest::mouseClick(control<QCheckBox>("showCellsBox"), Qt::LeftButton);
    QVERIFY(note->isHidden());
    QVERIFY(!page().contains(QStringLiteral("<td bgcolor")));
    QTest::mouseClick(control<QCheckBox>("showCellsBox"), Qt::LeftButton);
    QVERIFY(!note->isHidden());

    typeRows(QStringLiteral("4"));
    QVERIFY(note->isHidden());
    QCOMPARE(panel_->height(), plainHeight);
    QCOMPARE(pageRows(), 4);
}

void TableProGuiTest::beyondThePreviewLimitThePageIsWrittenButNotPreviewed() {
    settlePreview();
    const QUrl pageUrl = QUrl::fromLocalFile(qs(workspace_->pagePath()));
    QCOMPARE(browser()->url(), pageUrl);

    // The three starting columns put the two row counts on either side of the preview limit: 3,334
    // x 3 = 10,002 cells is over it and 3,333 x 3 = 9,999 is not.
    typeRows(QStringLiteral("3334"));  // 10,002 cells
    QCOMPARE(pageRows(), 3334);
    auto* note = control<QLabel>("limitNote");
    QVERIFY(!note->isHidden());
    QVERIFY2(note->text().contains(QStringLiteral("10,002 cells")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("preview")), qPrintable(note->text()));
    settlePreview();
    QVERIFY(browser()->url() != pageUrl);
    // toPlainText() answers later through the callback. The shared string stays alive even if the
    // wait below times out and the test returns before the answer comes.
    const auto shown = std::make_shared<QString>();
    browser()->page()->toPlainText([shown](const QString& text) { *shown = text; });
    QTRY_VERIFY2(shown->contains(QStringLiteral("10,002 cells")), qPrintable(*shown));

    typeRows(QStringLiteral("3333"));  // 9,999 cells
    QVERIFY(note->isHidden());
    settlePreview();
    QCOMPARE(browser()->url(), pageUrl);
}

void TableProGuiTest::digitsTypedQuicklyReloadThePreviewOnce() {
    settlePreview();
    // The spy starts after the first load has settled, so that load is not counted. The Delete and
    // three digits make four edits, yet one load is expected; the file already has its 999 rows
    // before that load.
    QSignalSpy loads(browser(), &QWebEngineView::loadStarted);
    typeRows(QStringLiteral("999"));
    QCOMPARE(pageRows(), 999);
    settlePreview();
    QCOMPARE(loads.count(), 1);
}

void TableProGuiTest::everyFieldHasAnAccessKeyAndATooltip() {
    // Maps each field to the text of the label that names it as buddy. The "&" in that text marks
    // the access key. A field without a label yields an empty string from value() and fails the
    // check.
    QMap<QWidget*, QString> labels;
    for (QLabel* label : panel_->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            labels[label->buddy()] = label->text();
    }
    for (const char* name : {"widthEdit", "heightEdit", "borderList", "rowsList", "columnsList",
                             "cellColorBox", "pageColorBox"}) {
        auto* field = control<QWidget>(name);
        QVERIFY2(labels.value(field).contains(QLatin1Char('&')), name);
        QVERIFY2(!field->toolTip().isEmpty(), name);
    }
    QVERIFY(control<QComboBox>("rowsList")->toolTip().contains(QStringLiteral("1,000,000")));
    for (const char* name : {"showCellsBox", "animateButton"})
        QVERIFY2(!control<QWidget>(name)->toolTip().isEmpty(), name);

    // Access keys work only in the active window, so the test waits for activation before it
    // presses Alt+R.
    panel_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel_));
    QTest::keyClick(panel_, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(control<QComboBox>("rowsList")->hasFocus());
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::TableProGuiTest)
#include "TableProGuiTest.moc"
