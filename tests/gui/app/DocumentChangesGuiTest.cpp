// A document's changes are never lost silently: every change marks it, Save clears the mark,
// and closing its last window or the program asks Save / Discard / Cancel.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/design/DesignFile.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/anim/AnmType.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "tests/gui/AnimateTable.h"
#include "tests/gui/DesktopTestSupport.h"
#include "tests/gui/ModalScript.h"

Q_DECLARE_METATYPE(plaxon::FileChooser::SaveChoice)

namespace plaxon::test {

using SaveChoice = FileChooser::SaveChoice;

class DocumentChangesGuiTest : public QObject {
    Q_OBJECT

public:
    DocumentChangesGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup() { app_.exitInstance(); }

    void changesMarkTheTitleAndSaveClearsIt_data();
    void changesMarkTheTitleAndSaveClearsIt();
    void closingTheLastWindowAsks_data();
    void closingTheLastWindowAsks();
    void closeCommandAsksOnceForAllTheWindowsOfADocument_data();
    void closeCommandAsksOnceForAllTheWindowsOfADocument();
    void cancelledSaveAsKeepsTheDocument();
    void animateTableOffersTheTablesKindFirst();
    void mistypedAccessKeysTypeNothing_data();
    void mistypedAccessKeysTypeNothing();
    void undoAndRedoStepThroughTheChanges();
    void undoAndRedoTakeBackACellPattern_data();
    void undoAndRedoTakeBackACellPattern();
    void aRenderCutsThePatternTheTableHasWhereverItWasChosen_data();
    void aRenderCutsThePatternTheTableHasWhereverItWasChosen();
    void undoInAModalWindowStaysInItsField();
    void exitAsksForEveryModifiedDocument_data();
    void exitAsksForEveryModifiedDocument();

private:
    TableWorkspace& workspace(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document))->workspace();
    }
    CPlaxonDoc& document(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document));
    }
    QString caption() const {
        return app_.mainFrame()->mdiArea()->currentSubWindow()->windowTitle();
    }
    // Runs Animate Table and picks the chooser's row `row`.
    AnimationDialog& openAnimation(int row) const;
    // The open animation dialog, its messages answered without a box.
    AnimationDialog& shownAnimation() const;
    // What the windows and the working page show of the cell pattern, with the animation's
    // size and the table's rows.
    QStringList patternShown() const;
    // Cell Pattern in the open animation dialog, choosing `item`; its shape dialog, if any,
    // keeps its measurements. The pattern is cut into the frames.
    void chooseCutPattern(const QString& item) const;
    // Closes the active document window and lets it go.
    void closeActiveWindow() const;

    TestHome& home_;
    CPlaxonApp& app_;
    ScriptedChooser* chooser_ = nullptr;
    QTemporaryDir saveDir_;
};

void DocumentChangesGuiTest::init() {
    chooser_ = &startProgram(home_, app_);
}

AnimationDialog& DocumentChangesGuiTest::openAnimation(int row) const {
    auto* dialog = animateTable(workspace(), row);
    if (dialog == nullptr)
        qFatal("No animation dialog opened");
    return *dialog;
}

AnimationDialog& DocumentChangesGuiTest::shownAnimation() const {
    auto* dialog = qobject_cast<AnimationDialog*>(workspace().activeAnimationDialog());
    if (dialog == nullptr)
        qFatal("No animation dialog is open");
    dialog->setMessageSink([](QWidget*, const QString&) {});
    return *dialog;
}

QStringList DocumentChangesGuiTest::patternShown() const {
    const TableWorkspace& shown = workspace();
    const AnimationDialog& dialog = shownAnimation();
    const QString cellFile = QFileInfo(qs(shown.cellPatternPath())).fileName();
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); };
    return {
        QStringLiteral("pattern ") +
            (shown.cellPattern() ? qs(shown.cellPattern()->pattern) : QStringLiteral("none")),
        QStringLiteral("model's cell layer ") + yesNo(shown.panel()->model().hasCellPattern()),
        QStringLiteral("page's cell layer ") +
            yesNo(readAll(qs(shown.pagePath())).contains(cellFile.toUtf8())),
        QStringLiteral("size ") + dialog.findChild<QLineEdit*>("widthEdit")->text() +
            QStringLiteral("x") + dialog.findChild<QLineEdit*>("heightEdit")->text(),
        QStringLiteral("rows %1").arg(shown.panel()->rows()),
    };
}

void DocumentChangesGuiTest::chooseCutPattern(const QString& item) const {
    ModalScript script(
        {[&](QDialog& chooser) {
             auto* list = chooser.findChild<QListWidget*>("patternList");
             list->setCurrentItem(list->findItems(item, Qt::MatchExactly).front());
             chooser.findChild<QCheckBox*>("saveBox")->setChecked(false);
             chooser.findChild<QPushButton*>("okButton")->click();
         },
         [](QDialog& shape) { shape.findChild<QPushButton*>("okButton")->click(); }});
    shownAnimation().findChild<QPushButton*>(QStringLiteral("cellPatternButton"))->click();
}

void DocumentChangesGuiTest::closeActiveWindow() const {
    app_.mainFrame()->mdiArea()->currentSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DocumentChangesGuiTest::changesMarkTheTitleAndSaveClearsIt_data() {
    QTest::addColumn<QString>("change");
    QTest::addRow("table width") << "table width";
    QTest::addRow("table rows") << "table rows";
    QTest::addRow("animation setting") << "animation setting";
    QTest::addRow("animation rendered") << "animation rendered";
}

void DocumentChangesGuiTest::changesMarkTheTitleAndSaveClearsIt() {
    QFETCH(QString, change);
    QVERIFY(!document().isModified());
    QCOMPARE(caption(), QStringLiteral("Untitled1"));
    // Choosing a type opens its dialog with settings no one has changed yet.
    AnimationDialog& dialog = openAnimation(0);
    QVERIFY(!document().isModified());

    if (change == QLatin1String("table width")) {
        workspace().panel()->widthEdit()->setText(QStringLiteral("300"));
    } else if (change == QLatin1String("table rows")) {
        auto* rows = workspace().panel()->findChild<QComboBox*>(QStringLiteral("rowsList"));
        rows->activated(3);
    } else if (change == QLatin1String("animation setting")) {
        dialog.findChild<QLineEdit*>(QStringLiteral("speedEdit"))->setText(QStringLiteral("9"));
    } else {
        dialog.setMessageSink([](QWidget*, const QString&) {});
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    }
    QVERIFY(document().isModified());
    QCOMPARE(caption(), QStringLiteral("Untitled1*"));

    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("marked"));
    QVERIFY(workspace().save());
    QVERIFY(!document().isModified());
    QCOMPARE(caption(), QStringLiteral("marked"));
}

void DocumentChangesGuiTest::closingTheLastWindowAsks_data() {
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("saved");
    QTest::addRow("Save") << SaveChoice::Save << false << true;
    QTest::addRow("Discard") << SaveChoice::Discard << false << false;
    QTest::addRow("Cancel") << SaveChoice::Cancel << true << false;
}

void DocumentChangesGuiTest::closingTheLastWindowAsks() {
    QFETCH(SaveChoice, answer);
    QFETCH(bool, stays);
    QFETCH(bool, saved);
    const QString name = QStringLiteral("closing%1").arg(static_cast<int>(answer));
    chooser_->saveAnswer = saveDir_.filePath(name);
    chooser_->saveChangesAnswer = answer;

    // An unmodified document goes without a question.
    closeActiveWindow();
    QCOMPARE(chooser_->saveChangesAsked, 0);
    QVERIFY(app_.mainFrame()->documents().empty());

    app_.mainFrame()->newDocument();
    workspace().panel()->widthEdit()->setText(QStringLiteral("321"));
    // Another window of the same document closes without asking.
    app_.mainFrame()->newWindow();
    closeActiveWindow();
    QCOMPARE(chooser_->saveChangesAsked, 0);

    closeActiveWindow();
    QCOMPARE(chooser_->saveChangesAsked, 1);
    QCOMPARE(chooser_->saveChangesAskedAbout, QStringLiteral("Untitled2"));
    QCOMPARE(app_.mainFrame()->documents().size(), static_cast<std::size_t>(stays ? 1 : 0));
    QCOMPARE(QFileInfo::exists(saveDir_.filePath(name + QStringLiteral(".htm"))), saved);
    if (saved)
        QVERIFY(readAll(saveDir_.filePath(name + QStringLiteral(".htm"))).contains("321"));
    if (stays)
        QVERIFY(document().isModified());
}

void DocumentChangesGuiTest::closeCommandAsksOnceForAllTheWindowsOfADocument_data() {
    closingTheLastWindowAsks_data();
}

// File > Close closes every window of the active document; with changes it asks first, once.
void DocumentChangesGuiTest::closeCommandAsksOnceForAllTheWindowsOfADocument() {
    QFETCH(SaveChoice, answer);
    QFETCH(bool, stays);
    QFETCH(bool, saved);
    const QString name = QStringLiteral("all%1").arg(static_cast<int>(answer));
    chooser_->saveAnswer = saveDir_.filePath(name);
    chooser_->saveChangesAnswer = answer;
    workspace().panel()->widthEdit()->setText(QStringLiteral("333"));
    app_.mainFrame()->newWindow();
    QCOMPARE(app_.mainFrame()->mdiArea()->subWindowList().size(), 2);

    app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(chooser_->saveChangesAsked, 1);
    QCOMPARE(app_.mainFrame()->mdiArea()->subWindowList().size(), stays ? 2 : 0);
    QCOMPARE(app_.mainFrame()->documents().size(), static_cast<std::size_t>(stays ? 1 : 0));
    QCOMPARE(QFileInfo::exists(saveDir_.filePath(name + QStringLiteral(".htm"))), saved);
}

// Animate Table again selects the kind the table has, not always the first.
void DocumentChangesGuiTest::animateTableOffersTheTablesKindFirst() {
    openAnimation(3);
    int offered = -1;
    QTimer::singleShot(0, [&offered] {
        auto* chooser = qobject_cast<AnmType*>(QApplication::activeModalWidget());
        if (chooser == nullptr)
            return;
        offered = chooser->findChild<QListWidget*>(QStringLiteral("typeList"))->currentRow();
        chooser->reject();
    });
    workspace().animateTable();
    QCOMPARE(offered, 3);
}

void DocumentChangesGuiTest::cancelledSaveAsKeepsTheDocument() {
    workspace().panel()->widthEdit()->setText(QStringLiteral("222"));
    chooser_->saveChangesAnswer = SaveChoice::Save;
    chooser_->saveAnswer.clear();
    closeActiveWindow();
    QCOMPARE(chooser_->saveAsked, 1);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{1});
    QVERIFY(document().isModified());
}

void DocumentChangesGuiTest::mistypedAccessKeysTypeNothing_data() {
    QTest::addColumn<bool>("inDialog");    // the Moving Stripes dialog, else the panel
    QTest::addColumn<QString>("field");    // focused first
    QTest::addColumn<QString>("keys");     // each pressed with Alt
    QTest::addColumn<QString>("focused");  // where the focus ends
    const auto row = [](const char* name, bool inDialog, const char* field, const char* keys,
                        const char* focused) {
        QTest::addRow("%s", name) << inDialog << QString::fromLatin1(field)
                                  << QString::fromLatin1(keys) << QString::fromLatin1(focused);
    };
    row("panel, no such key", false, "widthEdit", "q", "widthEdit");
    row("panel, key then none", false, "heightEdit", "wq", "widthEdit");
    // Meant as File > Close: no letter lands in the angle.
    row("dialog, menu keys", true, "angleEdit", "fc", "backgroundColorBox");
    row("dialog, the angle's key", true, "speedEdit", "a", "angleEdit");
}

void DocumentChangesGuiTest::mistypedAccessKeysTypeNothing() {
    QFETCH(bool, inDialog);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, focused);
    QWidget& window = inDialog ? static_cast<QWidget&>(openAnimation(0)) : *workspace().panel();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* start = window.findChild<QLineEdit*>(field);
    start->setFocus();
    QStringList before;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        before << edit->text();
    for (const QChar key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), Qt::AltModifier);
    QStringList after;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        after << edit->text();
    QCOMPARE(after, before);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(!document().isModified());
}

void DocumentChangesGuiTest::undoAndRedoStepThroughTheChanges() {
    QAction* undo = app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionUndo"));
    QAction* redo = app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionRedo"));
    openAnimation(0);
    QVERIFY(!undo->isEnabled());
    QLineEdit* width = workspace().panel()->widthEdit();
    const auto speedShown = [this] {
        return workspace().activeAnimationDialog()->findChild<QLineEdit*>("speedEdit")->text();
    };
    const QString speedBefore = speedShown();
    width->setText(QStringLiteral("300"));
    workspace().activeAnimationDialog()->findChild<QLineEdit*>("speedEdit")->setText("9");
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // Back through both changes: the dialog and the panel show each state again.
    undo->trigger();
    QCOMPARE(speedShown(), speedBefore);
    QCOMPARE(width->text(), QStringLiteral("300"));
    undo->trigger();
    QCOMPARE(width->text(), QStringLiteral("450"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());

    // Forward again; Ctrl+Z in a field undoes the document's change, not just the field's text.
    redo->trigger();
    redo->trigger();
    QCOMPARE(width->text(), QStringLiteral("300"));
    QCOMPARE(speedShown(), QStringLiteral("9"));
    workspace().panel()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(workspace().panel()));
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(speedShown(), speedBefore);
    QCOMPARE(width->text(), QStringLiteral("300"));
    QTest::keyClick(width, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(speedShown(), QStringLiteral("9"));
    undo->trigger();

    // A new change drops what was undone, and Save writes what the windows show.
    width->setText(QStringLiteral("320"));
    QVERIFY(!redo->isEnabled());
    QVERIFY(document().isModified());
    chooser_->saveAnswer = saveDir_.filePath(QStringLiteral("undone"));
    QVERIFY(workspace().save());
    const Result<Design> saved =
        readDesignFile(saveDir_.filePath(QStringLiteral("undone.plaxon")).toStdString());
    QVERIFY(saved.isOk());
    QCOMPARE(saved.value().table.tableWidth, 320);
    QCOMPARE(QString::number(saved.value().animation.speed), speedBefore);
}

void DocumentChangesGuiTest::undoAndRedoTakeBackACellPattern_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("separateFile");
    QTest::addColumn<QStringList>("withPattern");  // patternShown() once it is applied
    QTest::addRow("rectangle cut into the frames, which take the table's size")
        << QStringLiteral("Rectangle...") << false
        << QStringList{"pattern rect", "model's cell layer no", "page's cell layer no",
                       "size 450x200", "rows 4"};
    QTest::addRow("rounded rectangle in a file of its own")
        << QStringLiteral("Rounded Rectangle...") << true
        << QStringList{"pattern roundrect", "model's cell layer yes", "page's cell layer yes",
                       "size 120x120", "rows 4"};
}

void DocumentChangesGuiTest::undoAndRedoTakeBackACellPattern() {
    QFETCH(QString, item);
    QFETCH(bool, separateFile);
    QFETCH(QStringList, withPattern);
    QAction* undo = app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionUndo"));
    QAction* redo = app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionRedo"));
    const QString cellFile = qs(workspace().cellPatternPath());
    const auto render = [this] {
        shownAnimation().findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        return readAll(qs(workspace().animationPath()));
    };
    openAnimation(0);
    workspace().panel()->findChild<QComboBox*>(QStringLiteral("rowsList"))->activated(3);
    const QStringList withoutPattern{"pattern none", "model's cell layer no",
                                     "page's cell layer no", "size 120x120", "rows 4"};
    QCOMPARE(patternShown(), withoutPattern);
    const QByteArray uncut = render();

    ModalScript script(
        {[&](QDialog& chooser) {
             auto* list = chooser.findChild<QListWidget*>("patternList");
             list->setCurrentItem(list->findItems(item, Qt::MatchExactly).front());
             chooser.findChild<QCheckBox*>("saveBox")->setChecked(separateFile);
             chooser.findChild<QPushButton*>("okButton")->click();
         },
         [](QDialog& shape) { shape.findChild<QPushButton*>("okButton")->click(); }});
    shownAnimation().findChild<QPushButton*>(QStringLiteral("cellPatternButton"))->click();
    QVERIFY(script.finished());
    QCOMPARE(patternShown(), withPattern);
    const QByteArray patterned = render();
    // Only a pattern cut into the frames changes the animation.
    QCOMPARE(patterned != uncut, !separateFile);

    // The pattern and the size it forced go back in one step; the rows stay changed.
    undo->trigger();
    QCOMPARE(patternShown(), withoutPattern);
    QVERIFY(undo->isEnabled());
    // Redo builds the pattern again, its file too, and renders as the pattern chosen by hand.
    QFile::remove(cellFile);
    redo->trigger();
    QCOMPARE(patternShown(), withPattern);
    QCOMPARE(QFile::exists(cellFile), separateFile);
    QVERIFY(render() == patterned);

    // Save after Undo renders the animation again without the pattern.
    undo->trigger();
    const QString name = saveDir_.filePath(QStringLiteral("undone%1").arg(int{separateFile}));
    chooser_->saveAnswer = name;
    QVERIFY(workspace().save());
    const Result<Design> saved = readDesignFile((name + QStringLiteral(".plaxon")).toStdString());
    QVERIFY(saved.isOk());
    QVERIFY(!saved.value().cellPattern);
    QCOMPARE(saved.value().table.rows, 4);
    QCOMPARE(saved.value().animation.width, 120);
    QVERIFY(readAll(name + QStringLiteral(".gif")) == uncut);
    QVERIFY(!QFile::exists(name + QStringLiteral("-cell.gif")));
    QVERIFY(!readAll(name + QStringLiteral(".htm")).contains("-cell"));

    // The step before the pattern is still there.
    undo->trigger();
    QCOMPARE(workspace().panel()->rows(), 2);
}

void DocumentChangesGuiTest::aRenderCutsThePatternTheTableHasWhereverItWasChosen_data() {
    QTest::addColumn<QString>("chosenHere");   // in Moving Stripes first; empty for none
    QTest::addColumn<QString>("chosenThere");  // in Rotating Stripes then
    QTest::addColumn<bool>("cut");             // whether the table has a pattern in the end
    QTest::addRow("No Cell Pattern there") << "Rectangle..."
                                           << "No Cell Pattern" << false;
    QTest::addRow("another pattern there") << "Rectangle..."
                                           << "Rounded Rectangle..." << true;
    QTest::addRow("a pattern there, none here before") << ""
                                                       << "Rectangle..." << true;
}

// Each kind's generator holds the mask it was last given, but the table has one pattern: a
// render by Moving Stripes cuts what the table has now, wherever it was chosen.
void DocumentChangesGuiTest::aRenderCutsThePatternTheTableHasWhereverItWasChosen() {
    QFETCH(QString, chosenHere);
    QFETCH(QString, chosenThere);
    QFETCH(bool, cut);
    const auto render = [this] {
        shownAnimation().findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        return readAll(qs(workspace().animationPath()));
    };
    // The table's size, as a cut gives it, so that only the pattern tells the renders apart.
    const TableModel& table = workspace().panel()->model();
    openAnimation(0)
        .findChild<QLineEdit*>("widthEdit")
        ->setText(QString::number(table.tableWidth()));
    shownAnimation()
        .findChild<QLineEdit*>("heightEdit")
        ->setText(QString::number(table.tableHeight()));
    if (!chosenHere.isEmpty())
        chooseCutPattern(chosenHere);
    openAnimation(1);
    chooseCutPattern(chosenThere);
    QCOMPARE(workspace().cellPattern().has_value(), cut);

    openAnimation(0);
    const QByteArray rendered = render();
    QCOMPARE(workspace().generator(AnimationKind::MovingStripes)->maskFlag(), cut);
    // The same pattern chosen here renders the same frames.
    chooseCutPattern(chosenThere);
    QVERIFY(render() == rendered);
}

// A file chooser or a question is no part of the document: Ctrl+Z there undoes the field's text.
void DocumentChangesGuiTest::undoInAModalWindowStaysInItsField() {
    QLineEdit* width = workspace().panel()->widthEdit();
    width->setText(QStringLiteral("300"));
    QString typedThenUndone;
    QDialog question(workspace().panel());
    auto* field = new QLineEdit(&question);
    ModalScript script({[&](QDialog& shown) {
        shown.activateWindow();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("name"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        typedThenUndone = field->text();
        shown.accept();
    }});
    question.exec();
    QVERIFY(script.finished());
    QVERIFY(typedThenUndone.isEmpty());
    QCOMPARE(width->text(), QStringLiteral("300"));
}

void DocumentChangesGuiTest::exitAsksForEveryModifiedDocument_data() {
    QTest::addColumn<SaveChoice>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("asked");
    QTest::addRow("Discard") << SaveChoice::Discard << true << 2;
    // The first Cancel keeps the program and asks no more.
    QTest::addRow("Cancel") << SaveChoice::Cancel << false << 1;
}

void DocumentChangesGuiTest::exitAsksForEveryModifiedDocument() {
    QFETCH(SaveChoice, answer);
    QFETCH(bool, closes);
    QFETCH(int, asked);
    chooser_->saveChangesAnswer = answer;
    workspace(0).panel()->widthEdit()->setText(QStringLiteral("101"));
    app_.mainFrame()->newDocument();
    app_.mainFrame()->newDocument();
    workspace(2).panel()->widthEdit()->setText(QStringLiteral("303"));

    QCOMPARE(app_.mainFrame()->close(), closes);
    QCOMPARE(chooser_->saveChangesAsked, asked);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{3});
    QCOMPARE(document(0).isModified(), !closes);
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::DocumentChangesGuiTest)
#include "DocumentChangesGuiTest.moc"
