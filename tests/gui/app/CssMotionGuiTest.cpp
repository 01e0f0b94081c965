// CSS motion in the desktop program: the Motion choice of the dialogs whose frames are one
// picture moved, the page and the files a save writes with it, a refusal, a cut cell pattern
// laid over the moved picture, Open, the table tag and the files copied, and Save As's question.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/anim/AnmType.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "tests/gui/AnimateTable.h"
#include "tests/gui/DesktopTestSupport.h"

Q_DECLARE_METATYPE(plaxon::AnimationKind)

namespace plaxon::test {

class CssMotionGuiTest : public QObject {
    Q_OBJECT

public:
    CssMotionGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    void cleanup() { app_.exitInstance(); }

    void onlyTheKindsOfOnePictureMovedOfferIt_data();
    void onlyTheKindsOfOnePictureMovedOfferIt();
    void cssMotionIsSavedOpenedAndCopied_data();
    void cssMotionIsSavedOpenedAndCopied();
    void stripesThatDoNotTileAreRefusedAndNothingChanges();
    void aCutPatternIsLaidOverTheMovedPictureAndCutAgainForFrames();
    void theFileCommandsNameAMovedPng();

private:
    // Runs Animate Table and picks `kind` in the chooser.
    AnimationDialog& open(AnimationKind kind);
    template <class T>
    T& control(const char* name) const {
        return namedControl<T>(*dialog_, name);
    }
    void choose(const char* list, int index) const {
        auto& box = control<QComboBox>(list);
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    TableWorkspace& workspace(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document))->workspace();
    }
    QByteArray workingPage() const { return readAll(qs(workspace().pagePath())); }
    QString writeDesign(const Design& design, const QString& name) const;
    // Dynamic Picture's picture becomes one of more colours than a GIF holds, written in `folder`.
    void usePictureOfManyColours(const QTemporaryDir& folder) const;
    // The local files on the clipboard, as a file manager would paste them.
    static QStringList copiedFiles();

    TestHome& home_;
    CPlaxonApp& app_;
    ScriptedChooser* chooser_ = nullptr;
    AnimationDialog* dialog_ = nullptr;
    QStringList messages_;
    QTemporaryDir dir_;
};

void CssMotionGuiTest::init() {
    chooser_ = &startProgram(home_, app_);
    dialog_ = nullptr;
    messages_.clear();
}

AnimationDialog& CssMotionGuiTest::open(AnimationKind kind) {
    const std::vector<AnimationKind>& kinds = animationKinds();
    const int row = static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    dialog_ = animateTable(workspace(), row);
    if (dialog_ == nullptr || dialog_->kind() != kind)
        qFatal("The animation dialog did not open");
    dialog_->setMessageSink([this](QWidget*, const QString& text) { messages_ << text; });
    return *dialog_;
}

QString CssMotionGuiTest::writeDesign(const Design& design, const QString& name) const {
    const QString path = dir_.filePath(name + QStringLiteral(".plaxon"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The design was not written");
    file.write(QByteArray::fromStdString(designText(design, path.toStdString())));
    return path;
}

void CssMotionGuiTest::usePictureOfManyColours(const QTemporaryDir& folder) const {
    Canvas colours(40, 30, kBlack);
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x)
            colours.row(y)[x] =
                makeRgb(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 128);
    }
    const std::string path = folder.filePath(QStringLiteral("colours.ppm")).toStdString();
    if (!writePpm(colours, path))
        qFatal("The picture was not written");
    control<QLineEdit>("fileNameEdit").setText(qs(path));
}

QStringList CssMotionGuiTest::copiedFiles() {
    QStringList files;
    for (const QUrl& url : QApplication::clipboard()->mimeData()->urls())
        files << url.toLocalFile();
    return files;
}

void CssMotionGuiTest::onlyTheKindsOfOnePictureMovedOfferIt_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<bool>("offered");
    QTest::addRow("Moving Stripes") << AnimationKind::MovingStripes << true;
    QTest::addRow("Rotating Stripes") << AnimationKind::RotatingStripes << false;
    QTest::addRow("Blinking Clouds") << AnimationKind::BlinkingClouds << false;
    QTest::addRow("Flowing Clouds") << AnimationKind::FlowingClouds << true;
    QTest::addRow("Dynamic Picture") << AnimationKind::DynamicPicture << true;
}

void CssMotionGuiTest::onlyTheKindsOfOnePictureMovedOfferIt() {
    QFETCH(AnimationKind, kind);
    QFETCH(bool, offered);
    open(kind);
    const auto* motion = dialog_->findChild<QComboBox*>(QStringLiteral("motionList"));
    const auto* timing = dialog_->findChild<QComboBox*>(QStringLiteral("timingList"));
    QCOMPARE(motion != nullptr, offered);
    QCOMPARE(timing != nullptr, offered);
    if (!offered)
        return;
    QCOMPARE(motion->currentText(), QStringLiteral("Frames"));
    QVERIFY(!timing->isEnabled());
    QVERIFY(motion->toolTip().endsWith(QStringLiteral("Values: frames or css")));
    QVERIFY(timing->toolTip().endsWith(QStringLiteral("Values: steps or smooth")));
    // The choice goes into the design, and undo takes it back.
    choose("motionList", 1);
    QVERIFY(timing->isEnabled());
    QCOMPARE(workspace().generator(kind)->output().motion, Motion::Css);
    QVERIFY(workspace().canUndo());
    workspace().undo();
    QCOMPARE(workspace().generator(kind)->output().motion, Motion::Frames);
}

void CssMotionGuiTest::cssMotionIsSavedOpenedAndCopied_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<QString>("picture");
    QTest::addRow("Moving Stripes") << AnimationKind::MovingStripes << false << ".gif";
    QTest::addRow("Flowing Clouds, smooth") << AnimationKind::FlowingClouds << true << "";
    // A picture of more colours than a GIF holds is moved as a PNG.
    QTest::addRow("Dynamic Picture") << AnimationKind::DynamicPicture << false << ".png";
}

void CssMotionGuiTest::cssMotionIsSavedOpenedAndCopied() {
    QFETCH(AnimationKind, kind);
    QFETCH(bool, smooth);
    QFETCH(QString, picture);
    const QTemporaryDir saved;
    open(kind);
    if (kind == AnimationKind::MovingStripes)
        control<QPushButton>("tileButton").click();
    if (kind == AnimationKind::DynamicPicture)
        usePictureOfManyColours(saved);
    choose("motionList", 1);
    if (smooth)
        choose("timingList", 1);
    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.front().startsWith(QStringLiteral("The picture the page moves saved")),
             qPrintable(messages_.front()));

    // The working page, which the preview shows, moves the picture it names.
    const TableModel& model = workspace().panel()->model();
    QVERIFY(model.motion().has_value());
    const QString extension = qs(std::string(model.animationExtension()));
    if (!picture.isEmpty())
        QCOMPARE(extension, picture);
    QByteArray page = workingPage();
    QVERIFY2(page.contains("@keyframes plaxon-motion"), page.constData());
    QVERIFY(page.contains(smooth ? " linear infinite" : " step-end infinite"));
    const QString title = QFileInfo(qs(workspace().pagePath())).completeBaseName();
    QVERIFY(page.contains((QStringLiteral("background=\"") + title + extension).toUtf8()));

    // Save writes the picture beside the page, and the design keeps the choice.
    chooser_->saveAnswer = saved.filePath(QStringLiteral("moved"));
    QVERIFY(workspace().saveAs());
    page = readAll(saved.filePath(QStringLiteral("moved.htm")));
    QVERIFY(page.contains("@keyframes plaxon-motion"));
    QVERIFY(page.contains(("background=\"moved" + extension).toUtf8()));
    QVERIFY(QFileInfo::exists(saved.filePath(QStringLiteral("moved") + extension)));
    const QString designPath = saved.filePath(QStringLiteral("moved.plaxon"));
    const QByteArray design = readAll(designPath);
    QVERIFY2(design.contains("\"motion\": \"css\""), design.constData());
    QCOMPARE(design.contains("\"motionTiming\": \"smooth\""), smooth);

    // The table tag carries the style that moves it.
    app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionCopyTableTag"))->trigger();
    const QString tag = QApplication::clipboard()->text();
    QVERIFY2(tag.startsWith(QStringLiteral("<style")), qPrintable(tag));
    QVERIFY(tag.contains(QStringLiteral("@keyframes plaxon-motion")));
    QVERIFY(tag.contains(QStringLiteral("<table class=\"plaxon-motion\"")));

    // Open shows the choice again and previews the moved picture.
    QVERIFY(QFile::copy(designPath, saved.filePath(QStringLiteral("again.plaxon"))));
    QVERIFY(app_.mainFrame()->openDocument(saved.filePath(QStringLiteral("again.plaxon"))));
    dialog_ = qobject_cast<AnimationDialog*>(workspace(1).activeAnimationDialog());
    QVERIFY(dialog_ != nullptr);
    QCOMPARE(control<QComboBox>("motionList").currentText(), QStringLiteral("CSS motion"));
    QCOMPARE(control<QComboBox>("timingList").currentText(),
             smooth ? QStringLiteral("Smooth") : QStringLiteral("Steps"));
    QVERIFY(control<QComboBox>("timingList").isEnabled());
    QVERIFY(readAll(qs(workspace(1).pagePath())).contains("@keyframes plaxon-motion"));
}

// With a cut pattern too, which CSS motion would lay over the table: the refusal leaves it cut.
void CssMotionGuiTest::stripesThatDoNotTileAreRefusedAndNothingChanges() {
    Design design = defaultDesign(AnimationKind::MovingStripes);
    design.table.tableWidth = 130;
    design.table.tableHeight = 90;
    design.animation.width = 130;
    design.animation.height = 90;
    design.cellPattern = defaultCellPattern(kRectanglePattern);
    design.cellPattern->separateFile = false;
    QVERIFY(app_.mainFrame()->openDocument(writeDesign(design, QStringLiteral("untiled"))));
    TableWorkspace& opened = workspace(1);
    dialog_ = qobject_cast<AnimationDialog*>(opened.activeAnimationDialog());
    QVERIFY(dialog_ != nullptr);
    dialog_->setMessageSink([this](QWidget*, const QString& text) { messages_ << text; });
    const QByteArray framesPage = readAll(qs(opened.pagePath()));
    const QByteArray frames = readAll(qs(opened.animationPath()));
    QVERIFY(frames.startsWith("GIF89a"));

    choose("motionList", 1);
    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_, QStringList{QStringLiteral(
                            "Moving Stripes at 130 \u00d7 90 does not tile; press Tile or use "
                            "the frames")});
    const TableModel& model = opened.panel()->model();
    QVERIFY(!model.motion().has_value());
    QVERIFY(!model.hasCellPattern());
    QVERIFY(opened.generator(AnimationKind::MovingStripes)->maskFlag());
    QCOMPARE(readAll(qs(opened.pagePath())), framesPage);
    QCOMPARE(readAll(qs(opened.animationPath())), frames);
    QVERIFY(!QFileInfo::exists(qs(withExtension(opened.animationPath(), ".png"))));
    QVERIFY(!QFileInfo::exists(qs(opened.cellPatternPath())));
}

// A pattern cut into the frames cannot be cut into a picture the page moves: it is laid over
// the table as its own file, the dialog says so, and with frames again it is cut again.
void CssMotionGuiTest::aCutPatternIsLaidOverTheMovedPictureAndCutAgainForFrames() {
    Design design = defaultDesign(AnimationKind::FlowingClouds);
    design.animation.width = design.table.tableWidth;
    design.animation.height = design.table.tableHeight;
    design.cellPattern = defaultCellPattern(kRectanglePattern);
    design.cellPattern->separateFile = false;
    QVERIFY(app_.mainFrame()->openDocument(writeDesign(design, QStringLiteral("cut"))));
    TableWorkspace& opened = workspace(1);
    dialog_ = qobject_cast<AnimationDialog*>(opened.activeAnimationDialog());
    QVERIFY(dialog_ != nullptr);
    dialog_->setMessageSink([this](QWidget*, const QString& text) { messages_ << text; });
    const QString cellFile = QStringLiteral("cut-cell.gif\"");
    QVERIFY(!readAll(qs(opened.pagePath())).contains(cellFile.toUtf8()));

    choose("motionList", 1);
    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.front().contains(QStringLiteral("it is laid over the table as a cell "
                                                       "pattern file of its own")),
             qPrintable(messages_.front()));
    QByteArray page = readAll(qs(opened.pagePath()));
    QVERIFY(page.contains("@keyframes plaxon-motion"));
    QVERIFY(page.contains(cellFile.toUtf8()));
    QVERIFY(readAll(qs(opened.cellPatternPath())).startsWith("GIF89a"));
    QCOMPARE(opened.generator(AnimationKind::FlowingClouds)->width(), design.animation.width);

    choose("motionList", 0);
    control<QPushButton>("saveButton").click();
    page = readAll(qs(opened.pagePath()));
    QVERIFY(!page.contains("@keyframes"));
    QVERIFY(!page.contains(cellFile.toUtf8()));
    QVERIFY(opened.generator(AnimationKind::FlowingClouds)->maskFlag());
    QCOMPARE(messages_.back().left(20), QStringLiteral("Animated gif saved t"));
}

// A moved picture of many colours is a PNG beside a set named for GIF: the clipboard's file
// lists and Save As's question name it, as the page does, working and saved.
void CssMotionGuiTest::theFileCommandsNameAMovedPng() {
    const QTemporaryDir folder;
    open(AnimationKind::DynamicPicture);
    usePictureOfManyColours(folder);
    choose("motionList", 1);
    control<QPushButton>("saveButton").click();
    const QString working = qs(withExtension(workspace().animationPath(), ".png"));
    QVERIFY(QFileInfo::exists(working));
    const auto copy = [this](const char* action) {
        app_.mainFrame()->findChild<QAction*>(QLatin1String(action))->trigger();
        return copiedFiles();
    };
    QCOMPARE(copy("actionCopyAnimationFile"), QStringList{working});
    QVERIFY(copy("actionCopyAll").contains(working));

    const QString name = folder.filePath(QStringLiteral("moved"));
    chooser_->saveAnswer = name;
    QVERIFY(workspace().saveAs());
    QCOMPARE(chooser_->replaceAsked, 0);
    const QString saved = name + QStringLiteral(".png");
    QCOMPARE(copy("actionCopyAnimationFile"), QStringList{saved});
    const QStringList all = copy("actionCopyAll");
    QCOMPARE(all,
             (QStringList{name + QStringLiteral(".htm"), saved, name + QStringLiteral(".plaxon")}));
    for (const QString& file : all)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    // Saved over, the set is asked about as it is: the PNG, no GIF.
    QVERIFY(workspace().saveAs());
    QCOMPARE(chooser_->replaceAsked, 1);
    QCOMPARE(chooser_->replaceAskedAbout, all);
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::CssMotionGuiTest)
#include "CssMotionGuiTest.moc"
