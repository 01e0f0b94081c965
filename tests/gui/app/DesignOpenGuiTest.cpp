// File > Open brings a design back: every panel and dialog field, the location Save writes
// to, and the recent files; a bad design opens nothing, a page alone gives back its table.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <functional>
#include <map>

#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"
#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "gui/anim/AngleDial.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "gui/ui/CColorBox.h"
#include "tests/gui/DesktopTestSupport.h"

Q_DECLARE_METATYPE(plaxon::AnimationKind)

namespace plaxon::test {

namespace {

using Reading = std::function<QString(const AnimationSettings&)>;

QString number(int value) {
    return QString::number(value);
}

// What each dialog field shows of the settings its generator holds.
const std::map<QString, Reading>& fieldReadings() {
    static const std::map<QString, Reading> readings{
        {"widthEdit", [](const AnimationSettings& s) { return number(s.width); }},
        {"heightEdit", [](const AnimationSettings& s) { return number(s.height); }},
        {"angleEdit", [](const AnimationSettings& s) { return number(s.angle); }},
        {"angleDial", [](const AnimationSettings& s) { return number(s.angle); }},
        {"speedEdit", [](const AnimationSettings& s) { return number(s.speed); }},
        {"stripeWidthEdit", [](const AnimationSettings& s) { return number(s.stripeWidth); }},
        {"stripeDistanceEdit", [](const AnimationSettings& s) { return number(s.stripeDistance); }},
        {"cloudSizeEdit", [](const AnimationSettings& s) { return number(s.cloudSize); }},
        {"cloudBumpsEdit", [](const AnimationSettings& s) { return number(s.cloudBumps); }},
        {"cloudSqueezeEdit", [](const AnimationSettings& s) { return number(s.cloudSqueeze); }},
        {"cloudGradientEdit", [](const AnimationSettings& s) { return number(s.cloudGradient); }},
        {"cloudDistanceEdit", [](const AnimationSettings& s) { return number(s.cloudDistance); }},
        {"cloudsPerSecondEdit",
         [](const AnimationSettings& s) { return number(s.cloudsPerSecond); }},
        {"colorShiftEdit", [](const AnimationSettings& s) { return number(s.colorShift); }},
        {"lengthEdit", [](const AnimationSettings& s) { return number(s.length); }},
        {"fileNameEdit",
         [](const AnimationSettings& s) { return QString::fromStdString(s.picture); }},
        {"stripeCountList", [](const AnimationSettings& s) { return number(s.stripes); }},
        {"colorCountList", [](const AnimationSettings& s) { return number(s.colors); }},
        {"ditherBox", [](const AnimationSettings& s) { return number(s.output.dither ? 1 : 0); }},
        {"backgroundStripesBox",
         [](const AnimationSettings& s) { return number(s.backgroundStripes ? 1 : 0); }},
        {"backgroundColorBox",
         [](const AnimationSettings& s) { return qs(colorText(s.backgroundColor)); }},
    };
    return readings;
}

QString colorReading(const QString& name, const AnimationSettings& s) {
    for (std::size_t i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        if (name == QStringLiteral("stripeColor") + n + QStringLiteral("Box"))
            return qs(colorText(s.stripeColors[i]));
        if (name == QStringLiteral("cloudColor") + n + QStringLiteral("Box"))
            return qs(colorText(s.cloudColors[i]));
    }
    return {};
}

// What a control of an animation dialog shows, as the readings above write it.
QString shown(const QWidget& control) {
    if (const auto* box = qobject_cast<const CColorBox*>(&control))
        return qs(colorText(box->itemColor(box->currentIndex())));
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentText();
    if (const auto* check = qobject_cast<const QCheckBox*>(&control))
        return number(check->isChecked() ? 1 : 0);
    if (const auto* dial = qobject_cast<const AngleDial*>(&control))
        return number(dial->angle());
    return qobject_cast<const QLineEdit*>(&control)->text();
}

}  // namespace

class DesignOpenGuiTest : public QObject {
    Q_OBJECT

public:
    DesignOpenGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    void cleanup() { app_.exitInstance(); }

    void openRestoresThePanelAndEveryDialogField_data();
    void openRestoresThePanelAndEveryDialogField();
    void saveAfterOpenWritesBackWithoutAsking();
    void webpChosenInTheDialogIsSavedAndOpenedAgain();
    void badDesignOpensNothingAndSaysWhy();
    void pageWithoutADesignGivesBackItsTable();
    void openingOverUnsavedChangesAsks();
    void recentFilesReopenTheDesign();
    void saveAsMovesTheDocumentToItsNewFile();
    void aCutPatternIsCutAgainWhenTheTableChanged();
    void aMovedPictureOrBitmapIsLeftOutAndNamed_data();
    void aMovedPictureOrBitmapIsLeftOutAndNamed();
    void aProgramsBitmapIsKeptByItsName();

private:
    // A design unlike the defaults in every part it has, for `kind`.
    Design sampleDesign(AnimationKind kind, bool cellPattern) const;
    QString writeDesign(const Design& design, const QString& name) const;
    TableWorkspace& workspace(int document = 0) const {
        return *app_.mainFrame()->documents().at(static_cast<std::size_t>(document))->workspace();
    }

    TestHome& home_;
    CPlaxonApp& app_;
    ScriptedChooser* chooser_ = nullptr;
    QTemporaryDir dir_;
};

void DesignOpenGuiTest::init() {
    chooser_ = &startProgram(home_, app_);
}

Design DesignOpenGuiTest::sampleDesign(AnimationKind kind, bool cellPattern) const {
    Design design = defaultDesign(kind);
    design.table.tableWidth = 320;
    design.table.tableHeight = 140;
    design.table.border = 3;
    design.table.rows = 4;
    design.table.columns = 5;
    design.table.cellColor = makeRgb(0x12, 0x34, 0x56);
    design.table.pageColor = makeRgb(0xff, 0, 0);
    AnimationSettings& a = design.animation;
    a.width = 64;
    a.height = 48;
    a.angle = 45;
    a.speed += 3;
    a.stripes = 3;
    a.stripeWidth += 2;
    a.stripeDistance += 1;
    a.backgroundStripes = true;
    a.colors = 4;
    a.cloudSize += 2;
    a.cloudBumps += 1;
    a.cloudSqueeze += 1;
    a.cloudGradient += 1;
    a.cloudDistance += 1;
    a.cloudsPerSecond += 1;
    a.colorShift += 1;
    a.length = 3;
    a.backgroundColor = makeRgb(0, 0x80, 0);
    a.stripeColors[1] = makeRgb(0xab, 0xcd, 0xef);
    a.cloudColors[2] = makeRgb(0x10, 0x20, 0x30);
    a.output.dither = false;
    a.seed = 1234;
    if (kind == AnimationKind::DynamicPicture) {
        const std::string picture = dir_.filePath(QStringLiteral("picture.ppm")).toStdString();
        Canvas canvas(16, 12, makeRgb(200, 40, 40));
        if (!writePpm(canvas, picture))
            qFatal("The picture was not written");
        a.picture = picture;
    }
    if (cellPattern) {
        design.cellPattern = defaultCellPattern(kRectanglePattern);
        design.cellPattern->border = 2;
        design.cellPattern->separateFile = true;
    }
    return design;
}

QString DesignOpenGuiTest::writeDesign(const Design& design, const QString& name) const {
    const QString path = dir_.filePath(name + QStringLiteral(".plaxon"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The design was not written");
    file.write(QByteArray::fromStdString(designText(design, path.toStdString())));
    return path;
}

void DesignOpenGuiTest::openRestoresThePanelAndEveryDialogField_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<bool>("cellPattern");
    QTest::addRow("Moving Stripes") << AnimationKind::MovingStripes << false;
    QTest::addRow("Rotating Stripes, cell pattern") << AnimationKind::RotatingStripes << true;
    QTest::addRow("Blinking Clouds") << AnimationKind::BlinkingClouds << false;
    QTest::addRow("Flowing Clouds, cell pattern") << AnimationKind::FlowingClouds << true;
    QTest::addRow("Dynamic Picture") << AnimationKind::DynamicPicture << false;
    QTest::addRow("Dynamic Picture, cut pattern") << AnimationKind::DynamicPicture << true;
    QTest::addRow("no animation") << AnimationKind::None << false;
}

void DesignOpenGuiTest::openRestoresThePanelAndEveryDialogField() {
    QFETCH(AnimationKind, kind);
    QFETCH(bool, cellPattern);
    Design design = sampleDesign(kind, cellPattern);
    // A pattern cut into the frames gives the animation the table's size.
    if (kind == AnimationKind::DynamicPicture && design.cellPattern) {
        design.cellPattern->separateFile = false;
        design.animation.width = design.table.tableWidth;
        design.animation.height = design.table.tableHeight;
    }
    const QString path = writeDesign(design, QStringLiteral("restored"));
    CPlaxonDoc* doc = app_.mainFrame()->openDocument(path);
    QVERIFY(doc != nullptr);
    QCOMPARE(doc->title(), QStringLiteral("restored"));
    QVERIFY(!doc->isModified());
    TableWorkspace& opened = *doc->workspace();

    // The panel, and the design as Save would write it, are the ones read.
    const TablePro& panel = *opened.panel();
    QCOMPARE(panel.widthEdit()->text(), QStringLiteral("320"));
    QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("rowsList"))->currentText(),
             QStringLiteral("4"));
    QCOMPARE(TableSettings::fromModel(panel.model()), design.table);
    QCOMPARE(opened.design(), parseDesign(qs(designText(design, path.toStdString())).toStdString(),
                                          path.toStdString())
                                  .value());
    QCOMPARE(opened.currentKind(), kind);
    if (kind == AnimationKind::None) {
        QVERIFY(opened.activeAnimationDialog() == nullptr);
        return;
    }

    // The kind's dialog shows every setting its generator holds after the render.
    auto* dialog = qobject_cast<AnimationDialog*>(opened.activeAnimationDialog());
    QVERIFY(dialog != nullptr);
    const AnimationSettings held = opened.generator(kind)->settings();
    QCOMPARE(held, clampedDesign(design).animation);
    int checked = 0;
    for (const QWidget* control : dialog->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        const auto reading = fieldReadings().find(name);
        const QString expected =
            reading != fieldReadings().end() ? reading->second(held) : colorReading(name, held);
        if (expected.isEmpty() && reading == fieldReadings().end())
            continue;
        QCOMPARE(shown(*control), expected);
        ++checked;
    }
    QVERIFY(checked > 5);
    // The preview shows the animation rendered from the design.
    QVERIFY(readAll(qs(opened.animationPath())).startsWith("GIF89a"));
    QVERIFY(readAll(qs(opened.animationPath())) != QByteArray(TestHome::kDefaultAnimation));
}

void DesignOpenGuiTest::saveAfterOpenWritesBackWithoutAsking() {
    const Design design = sampleDesign(AnimationKind::FlowingClouds, false);
    const QString path = writeDesign(design, QStringLiteral("back"));
    QVERIFY(app_.mainFrame()->openDocument(path) != nullptr);
    TableWorkspace& opened = workspace(1);
    QVERIFY(opened.save());
    QCOMPARE(chooser_->saveAsked, 0);
    for (const char* file : {"back.htm", "back.gif", "back.plaxon"})
        QVERIFY2(QFileInfo::exists(dir_.filePath(QLatin1String(file))), file);
    const Result<Design> saved = readDesignFile(path.toStdString());
    QVERIFY2(saved.isOk(), saved.isOk() ? "" : saved.message().c_str());
    QCOMPARE(saved.value(), opened.design());
    QCOMPARE(saved.value().animation.seed, design.animation.seed);
    QCOMPARE(readAll(dir_.filePath(QStringLiteral("back.gif"))),
             readAll(qs(opened.animationPath())));

    // A change since then is rendered before the save, so files and design agree.
    opened.activeAnimationDialog()
        ->findChild<QLineEdit*>(QStringLiteral("speedEdit"))
        ->setText(QStringLiteral("7"));
    QVERIFY(app_.mainFrame()->documents().at(1)->isModified());
    QVERIFY(opened.save());
    QCOMPARE(readDesignFile(path.toStdString()).value().animation.speed, 7);
    QCOMPARE(readAll(dir_.filePath(QStringLiteral("back.gif"))),
             readAll(qs(opened.animationPath())));
}

// Choosing WebP in the dialog: Save writes NAME.webp and NAME-cell.webp, the page names them,
// the design keeps the format and the quality, and Open shows them again.
void DesignOpenGuiTest::webpChosenInTheDialogIsSavedAndOpenedAgain() {
    const QString path =
        writeDesign(sampleDesign(AnimationKind::MovingStripes, true), QStringLiteral("light"));
    QVERIFY(app_.mainFrame()->openDocument(path) != nullptr);
    TableWorkspace& opened = workspace(1);
    QDialog* dialog = opened.activeAnimationDialog();
    QVERIFY(dialog != nullptr);
    auto* format = dialog->findChild<QComboBox*>(QStringLiteral("formatList"));
    auto* quality = dialog->findChild<QLineEdit*>(QStringLiteral("qualityEdit"));
    QVERIFY(format != nullptr && quality != nullptr);
    QCOMPARE(format->currentText(), QStringLiteral("GIF"));
    QVERIFY(!quality->isEnabled());
    format->setCurrentIndex(1);
    emit format->activated(1);
    QVERIFY(quality->isEnabled());
    quality->setText(QStringLiteral("80"));
    QVERIFY(opened.save());

    const QByteArray page = readAll(dir_.filePath(QStringLiteral("light.htm")));
    QVERIFY2(page.contains("light.webp\"") && page.contains("light-cell.webp\""), page.constData());
    QVERIFY(!page.contains(".gif"));
    for (const char* file : {"light.webp", "light-cell.webp"})
        QVERIFY2(readAll(dir_.filePath(QLatin1String(file))).startsWith("RIFF"), file);
    const Result<Design> saved = readDesignFile(path.toStdString());
    QVERIFY(saved.isOk());
    QCOMPARE(saved.value().animation.output.format, AnimationFormat::WebP);
    QCOMPARE(saved.value().animation.output.quality, std::optional<int>(80));
    QCOMPARE(qs(opened.animationPath()).endsWith(QStringLiteral(".webp")), true);

    const QString copy = dir_.filePath(QStringLiteral("again.plaxon"));
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(app_.mainFrame()->openDocument(copy) != nullptr);
    QDialog* again = workspace(2).activeAnimationDialog();
    QVERIFY(again != nullptr);
    QCOMPARE(again->findChild<QComboBox*>(QStringLiteral("formatList"))->currentText(),
             QStringLiteral("WebP"));
    QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("qualityEdit"))->text(),
             QStringLiteral("80"));
}

void DesignOpenGuiTest::badDesignOpensNothingAndSaysWhy() {
    const QString path = dir_.filePath(QStringLiteral("bad.plaxon"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\n  \"format\": \"plaxon-design\",\n  \"version\": 1,\n  oops\n}\n");
    file.close();
    const MessageCloser messages;
    QVERIFY(app_.mainFrame()->openDocument(path) == nullptr);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{1});
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.front().contains(QStringLiteral("line 4")),
             qPrintable(messages.texts.front()));
    QVERIFY(!app_.mainFrame()->recentFiles().contains(path));
}

void DesignOpenGuiTest::pageWithoutADesignGivesBackItsTable() {
    TableModel table;
    table.setTableWidth(222);
    table.setRows(5);
    table.setCellColor(makeRgb(1, 2, 3));
    const QString page = dir_.filePath(QStringLiteral("alone.htm"));
    QVERIFY(table.writePage(page.toStdString(), ""));
    const QByteArray before = readAll(page);
    CPlaxonDoc* doc = app_.mainFrame()->openDocument(page);
    QVERIFY(doc != nullptr);
    const TableWorkspace& opened = *doc->workspace();
    QCOMPARE(opened.panel()->tableWidth(), 222);
    QCOMPARE(opened.panel()->rows(), 5);
    QCOMPARE(opened.panel()->cellColor(), makeRgb(1, 2, 3));
    QCOMPARE(opened.currentKind(), AnimationKind::None);
    // Save writes back beside the page, now with a design.
    QVERIFY(doc->workspace()->save());
    QCOMPARE(chooser_->saveAsked, 0);
    QCOMPARE(readAll(page), before);
    QVERIFY(QFileInfo::exists(dir_.filePath(QStringLiteral("alone.plaxon"))));
}

void DesignOpenGuiTest::openingOverUnsavedChangesAsks() {
    const QString path =
        writeDesign(sampleDesign(AnimationKind::None, false), QStringLiteral("over"));
    QVERIFY(app_.mainFrame()->openDocument(path) != nullptr);
    workspace(1).panel()->widthEdit()->setText(QStringLiteral("99"));

    chooser_->saveChangesAnswer = FileChooser::SaveChoice::Cancel;
    QCOMPARE(app_.mainFrame()->openDocument(path), app_.mainFrame()->documents().at(1));
    QCOMPARE(chooser_->saveChangesAsked, 1);
    QCOMPARE(workspace(1).panel()->tableWidth(), 99);

    // Discard reads the file anew.
    chooser_->saveChangesAnswer = FileChooser::SaveChoice::Discard;
    CPlaxonDoc* again = app_.mainFrame()->openDocument(path);
    QVERIFY(again != nullptr);
    QCOMPARE(chooser_->saveChangesAsked, 2);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{2});
    QCOMPARE(again->workspace()->panel()->tableWidth(), 320);
    QVERIFY(!again->isModified());
}

void DesignOpenGuiTest::recentFilesReopenTheDesign() {
    const QString path =
        writeDesign(sampleDesign(AnimationKind::BlinkingClouds, false), QStringLiteral("recent"));
    QVERIFY(app_.mainFrame()->openDocument(path) != nullptr);
    QCOMPARE(app_.mainFrame()->recentFiles().front(), path);
    app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{1});

    app_.mainFrame()->findChild<QAction*>(QStringLiteral("actionRecentFile1"))->trigger();
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{2});
    QCOMPARE(workspace(1).currentKind(), AnimationKind::BlinkingClouds);
    QCOMPARE(workspace(1).design().animation.seed, std::optional<std::uint32_t>{1234});
}

// After Save As the document answers to its new files, page and design alike, and no longer to
// the one it was opened from.
void DesignOpenGuiTest::saveAsMovesTheDocumentToItsNewFile() {
    const QString first =
        writeDesign(sampleDesign(AnimationKind::None, false), QStringLiteral("first"));
    CPlaxonDoc* doc = app_.mainFrame()->openDocument(first);
    QVERIFY(doc != nullptr);
    const QString second = QFileInfo(first).absolutePath() + QStringLiteral("/second");
    chooser_->saveAnswer = second;
    QVERIFY(doc->workspace()->saveAs());
    workspace(1).panel()->widthEdit()->setText(QStringLiteral("77"));

    chooser_->saveChangesAnswer = FileChooser::SaveChoice::Cancel;
    for (const QString& again :
         {second + QStringLiteral(".plaxon"), second + QStringLiteral(".htm")})
        QCOMPARE(app_.mainFrame()->openDocument(again), doc);
    QCOMPARE(chooser_->saveChangesAsked, 2);

    CPlaxonDoc* opened = app_.mainFrame()->openDocument(first);
    QVERIFY(opened != nullptr && opened != doc);
    QCOMPARE(chooser_->saveChangesAsked, 2);
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{3});
    QCOMPARE(doc->workspace()->panel()->tableWidth(), 77);
}

// Frames cut for 4 rows are cut again for the rows the table has when it is saved; the
// animation keeps its size.
void DesignOpenGuiTest::aCutPatternIsCutAgainWhenTheTableChanged() {
    Design design = sampleDesign(AnimationKind::MovingStripes, true);
    design.cellPattern->separateFile = false;
    CPlaxonDoc* doc = app_.mainFrame()->openDocument(writeDesign(design, QStringLiteral("cut")));
    QVERIFY(doc != nullptr);
    const GeneratorBase& generator = *workspace(1).generator(AnimationKind::MovingStripes);
    QCOMPARE(generator.rows(), 4);
    auto* rows = workspace(1).panel()->findChild<QComboBox*>(QStringLiteral("rowsList"));
    rows->activated(rows->findText(QStringLiteral("2")));
    QCOMPARE(workspace(1).panel()->model().rows(), 2);

    QVERIFY(workspace(1).save());
    QCOMPARE(generator.rows(), 2);
    QVERIFY(generator.maskFlag());
    QCOMPARE(generator.width(), design.animation.width);
    QCOMPARE(generator.height(), design.animation.height);
    QCOMPARE(workspace(1).design().table.rows, 2);
}

void DesignOpenGuiTest::aMovedPictureOrBitmapIsLeftOutAndNamed_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<bool>("bitmap");
    QTest::addColumn<AnimationKind>("kindAfter");
    QTest::addColumn<QString>("named");
    QTest::addRow("picture") << AnimationKind::DynamicPicture << false << AnimationKind::None
                             << QStringLiteral("the picture of its Dynamic Picture animation");
    QTest::addRow("bitmap") << AnimationKind::BlinkingClouds << true
                            << AnimationKind::BlinkingClouds
                            << QStringLiteral("the cell pattern bitmap");
}

void DesignOpenGuiTest::aMovedPictureOrBitmapIsLeftOutAndNamed() {
    QFETCH(AnimationKind, kind);
    QFETCH(bool, bitmap);
    QFETCH(AnimationKind, kindAfter);
    QFETCH(QString, named);
    // A rectangle of its own file, unless the bitmap takes its place.
    Design design = sampleDesign(kind, true);
    QString moved = qs(design.animation.picture);
    if (bitmap) {
        moved = dir_.filePath(QStringLiteral("Own.bmp"));
        QImage own(8, 8, QImage::Format_Mono);
        own.fill(1);
        QVERIFY(own.save(moved, "BMP"));
        design.cellPattern->pattern = moved.toStdString();
    }
    const QString path = writeDesign(design, QStringLiteral("moved"));
    QVERIFY(QFile::remove(moved));

    const MessageCloser messages;
    CPlaxonDoc* doc = app_.mainFrame()->openDocument(path);
    QVERIFY(doc != nullptr);
    QTRY_COMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.front().contains(named) &&
                 messages.texts.front().contains(QFileInfo(moved).fileName()),
             qPrintable(messages.texts.front()));
    const TableWorkspace& opened = *doc->workspace();
    QCOMPARE(opened.panel()->rows(), 4);
    QCOMPARE(opened.currentKind(), kindAfter);
    QCOMPARE(opened.cellPattern().has_value(), !bitmap);
}

// A bitmap of the program's own is found by its name wherever the program is, and kept so.
void DesignOpenGuiTest::aProgramsBitmapIsKeptByItsName() {
    const QString folder = home_.programDirectory() + QStringLiteral("CellPattern");
    QVERIFY(QDir().mkpath(folder));
    QImage star(8, 8, QImage::Format_Mono);
    star.fill(0);
    QVERIFY(star.save(folder + QStringLiteral("/Star.bmp"), "BMP"));
    Design design = sampleDesign(AnimationKind::MovingStripes, true);
    design.cellPattern->pattern = (folder + QStringLiteral("/Star.bmp")).toStdString();
    // Only the program's own folder makes a bitmap a name.
    const QString path = dir_.filePath(QStringLiteral("star.plaxon"));
    const std::string elsewhere = designText(design, path.toStdString(), "/opt/old/");
    QVERIFY(elsewhere.find("\"pattern\": \"/") != std::string::npos);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(
        designText(design, path.toStdString(), home_.programDirectory().toStdString())));
    file.close();
    QVERIFY(readAll(path).contains("\"pattern\": \"star\""));

    CPlaxonDoc* doc = app_.mainFrame()->openDocument(path);
    QVERIFY(doc != nullptr);
    QCOMPARE(qs(doc->workspace()->cellPattern()->pattern), folder + QStringLiteral("/Star.bmp"));
    doc->workspace()->panel()->widthEdit()->setText(QStringLiteral("330"));
    QVERIFY(doc->workspace()->save());
    QVERIFY(readAll(path).contains("\"pattern\": \"star\""));
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::DesignOpenGuiTest)
#include "DesignOpenGuiTest.moc"
