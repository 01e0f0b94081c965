// The animation type chooser and the five animation dialogs: what each opens, what its fields
// write into its generator, its buttons, and saving.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cstdint>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/clips/PreviewClips.h"
#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "gui/anim/AngleDial.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/anim/AnmType.h"
#include "gui/anim/ClipPlayer.h"
#include "gui/anim/ExpectedSizeLabel.h"
#include "gui/anim/picture/AnimDynamicPicture.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "gui/table/TablePro.h"
#include "gui/ui/CColorBox.h"
#include "tests/gui/AnimateTable.h"
#include "tests/gui/DesktopTestSupport.h"
#include "tests/gui/ModalScript.h"

namespace plaxon::test {

namespace {

// The chooser's list rows.
enum Row { kMoving = 0, kRotating = 1, kBlinking = 2, kFlowing = 3, kPicture = 4 };

QString n(int value) {
    return QString::number(value);
}
QString color(Rgb value) {
    return QString::fromStdString(colorText(value));
}

void addStripes(QStringList& out, const StripesGenBase& gen) {
    out << "stripeCount=" + n(gen.stripeCount()) << "stripeWidth=" + n(gen.stripeWidth())
        << "stripeDistance=" + n(gen.stripeDistance())
        << "backgroundColor=" + color(gen.backgroundColor())
        << "backgroundStripes=" + n(gen.backgroundStripes()) << "speed=" + n(gen.speed());
    for (int i = 1; i <= 5; ++i)
        out << QStringLiteral("stripeColor%1=").arg(i) + color(gen.stripeColor(i));
}

template <class Clouds>
void addClouds(QStringList& out, const Clouds& gen) {
    out << "colorCount=" + n(gen.colorCount()) << "cloudSize=" + n(gen.cloudSize())
        << "cloudBumps=" + n(gen.cloudBumps()) << "cloudSqueeze=" + n(gen.cloudSqueeze());
    for (int i = 1; i <= Clouds::kColorCount; ++i)
        out << QStringLiteral("cloudColor%1=").arg(i) + color(gen.cloudColor(i));
}

// Every setting a dialog can reach, as "name=value" (the working paths aside).
QStringList settingsOf(const GeneratorBase& gen) {
    QStringList out{"width=" + n(gen.width()), "height=" + n(gen.height()),
                    "dither=" + n(gen.output().dither)};
    if (const auto* moving = dynamic_cast<const MovingStripesGen*>(&gen)) {
        addStripes(out, *moving);
        out << "angle=" + n(moving->angle());
    } else if (const auto* rotating = dynamic_cast<const RotatingStripesGen*>(&gen)) {
        addStripes(out, *rotating);
    } else if (const auto* blinking = dynamic_cast<const BlinkingCloudsGen*>(&gen)) {
        addClouds(out, *blinking);
        out << "cloudsPerSecond=" + n(blinking->cloudsPerSecond())
            << "colorShift=" + n(blinking->colorShift())
            << "animationLength=" + n(blinking->animationLength());
    } else if (const auto* flowing = dynamic_cast<const FlowingCloudsGen*>(&gen)) {
        addClouds(out, *flowing);
        out << "backgroundColor=" + color(flowing->backgroundColor())
            << "cloudGradient=" + n(flowing->cloudGradient())
            << "cloudDistance=" + n(flowing->cloudDistance()) << "speed=" + n(flowing->speed())
            << "angle=" + n(flowing->angle());
    } else if (const auto* picture = dynamic_cast<const DynamicPictureGen*>(&gen)) {
        out << "angle=" + n(picture->angle()) << "speed=" + n(picture->speed())
            << "picture=" + QString::fromStdString(picture->pictureFileName());
    }
    return out;
}

QString setting(const GeneratorBase& gen, const QString& name) {
    for (const QString& entry : settingsOf(gen)) {
        if (entry.startsWith(name + '='))
            return entry.mid(name.size() + 1);
    }
    return QStringLiteral("(none)");
}

int colorIndex(std::string_view name) {
    for (int i = 0; i < kColorItemCount; ++i) {
        if (colorItem(ColorList::Animation, i).name == name)
            return i;
    }
    return -1;
}

}  // namespace

class AnimationDialogsGuiTest : public QObject {
    Q_OBJECT

public:
    AnimationDialogsGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    void cleanup() { app_.exitInstance(); }

    void chooserNumbersOpenTheirKinds_data();
    void chooserNumbersOpenTheirKinds();
    void chooserSwitchesClipsWithTheSelection();
    void cancelledChooserStillClosesTheOpenDialog();
    void initialTextsLeaveTheGeneratorAtItsDefaults_data();
    void initialTextsLeaveTheGeneratorAtItsDefaults();
    void typedValuesGoThroughTheSetters_data();
    void typedValuesGoThroughTheSetters();
    void listsAndColourBoxesReactToTheUser();
    void dialAndFieldFollowEachOther_data();
    void dialAndFieldFollowEachOther();
    void tileFitsTheFrameToThePattern();
    void fitToCellTakesOneCell();
    void browseTakesThePicturesSize();
    void saveWritesTheWorkingAnimationAndReloads_data();
    void saveWritesTheWorkingAnimationAndReloads();
    void movingStripesReadsDitherAgainAfterASave();
    void pictureSaveNeedsALoadablePicture();
    void cancelledSaveKeepsThePreviousAnimation_data();
    void cancelledSaveKeepsThePreviousAnimation();
    void largeAnimationAsksBeforeItIsWritten();
    void closeKeepsTheAnimationAndItsGenerator();
    void reopenedDialogShowsEveryKeptSetting_data();
    void reopenedDialogShowsEveryKeptSetting();
    void cellPatternGivesTheAnimationTheTablesSize();
    void expectedSizeFollowsTheSettings();

private:
    // Runs Animate Table and picks the chooser's row `row` with "Next".
    AnimationDialog& open(int row);
    template <class T>
    T& control(const char* name) const {
        return namedControl<T>(*dialog_, name);
    }
    GeneratorBase& generator() const { return *workspace_->generator(dialog_->kind()); }
    QByteArray animation() const { return readAll(qs(workspace_->animationPath())); }
    QString writePicture(int width, int height) const;

    TestHome& home_;
    CPlaxonApp& app_;
    TableWorkspace* workspace_ = nullptr;
    AnimationDialog* dialog_ = nullptr;
    QStringList messages_;
    QTemporaryDir pictures_;
};

void AnimationDialogsGuiTest::init() {
    home_.resetProfile();
    if (!app_.initInstance({}))
        qFatal("The program did not start");
    workspace_ = app_.mainFrame()->documents().front()->workspace();
    dialog_ = nullptr;
    messages_.clear();
}

AnimationDialog& AnimationDialogsGuiTest::open(int row) {
    dialog_ = animateTable(*workspace_, row);
    if (dialog_ == nullptr)
        qFatal("No animation dialog opened");
    dialog_->setMessageSink([this](QWidget*, const QString& text) { messages_ << text; });
    return *dialog_;
}

QString AnimationDialogsGuiTest::writePicture(int width, int height) const {
    Canvas picture(width, height, makeRgb(200, 40, 40));
    picture.fillRect(Rect{0, 0, width / 2, height / 2}, makeRgb(40, 200, 40));
    const QString path =
        pictures_.filePath(QStringLiteral("picture%1x%2.ppm").arg(width).arg(height));
    if (!writePpm(picture, path.toStdString()))
        qFatal("The picture was not written");
    return path;
}

void AnimationDialogsGuiTest::chooserNumbersOpenTheirKinds_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addRow("1 Moving Stripes") << 0 << AnimationKind::MovingStripes << "Moving Stripes";
    QTest::addRow("2 Rotating Stripes")
        << 1 << AnimationKind::RotatingStripes << "Rotating Stripes";
    QTest::addRow("3 Blinking Clouds") << 2 << AnimationKind::BlinkingClouds << "Blinking Clouds";
    QTest::addRow("4 Flowing Clouds") << 3 << AnimationKind::FlowingClouds << "Flowing Colouds";
    QTest::addRow("5 Dynamic Picture") << 4 << AnimationKind::DynamicPicture << "Dynamic Picture";
}

void AnimationDialogsGuiTest::chooserNumbersOpenTheirKinds() {
    QFETCH(int, row);
    QFETCH(AnimationKind, kind);
    QFETCH(QString, caption);
    AnimationDialog& dialog = open(row);
    QCOMPARE(workspace_->currentKind(), kind);
    QCOMPARE(dialog.kind(), kind);
    QCOMPARE(workspace_->panel()->animationDialog(kind), &dialog);
    QCOMPARE(dialog.windowTitle(), caption);
    QVERIFY(dialog.isVisible());
    // At the main window's lower left.
    const QRect main = app_.mainFrame()->frameGeometry();
    QCOMPARE(dialog.x(), main.left() + 5);
    QCOMPARE(dialog.y(), main.bottom() + 1 - dialog.frameGeometry().height() - 25);
    // A fresh generator with the working files.
    QCOMPARE(generator().animationPath(), workspace_->animationPath());
    QCOMPARE(generator().cellPatternPath(), workspace_->cellPatternPath());
}

void AnimationDialogsGuiTest::chooserSwitchesClipsWithTheSelection() {
    AnmType chooser(PLAXON_DATA_DIR "/");
    chooser.show();
    auto* list = chooser.findChild<QListWidget*>(QStringLiteral("typeList"));
    auto* player = chooser.findChild<ClipPlayer*>(QStringLiteral("preview"));
    QCOMPARE(chooser.chosenType(), 1);
    QCOMPARE(player->frameCount(), kPreviewClips[0].frames);
    QVERIFY(player->isPlaying());
    QVERIFY(list->hasFocus() || chooser.focusWidget() == list);
    for (std::size_t i = 1; i < kPreviewClips.size(); ++i) {
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(chooser.chosenType(), static_cast<int>(i) + 1);
        QCOMPARE(player->frameCount(), kPreviewClips[i].frames);
    }
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(chooser.chosenType(), 4);

    // Without its clips the chooser shows nothing and still chooses.
    AnmType bare(home_.path().toStdString() + "/nowhere/");
    auto* barePlayer = bare.findChild<ClipPlayer*>(QStringLiteral("preview"));
    QCOMPARE(barePlayer->frameCount(), 0);
    QTest::keyClick(bare.findChild<QListWidget*>(QStringLiteral("typeList")), Qt::Key_Down);
    QCOMPARE(bare.chosenType(), 2);
}

void AnimationDialogsGuiTest::cancelledChooserStillClosesTheOpenDialog() {
    QPointer<AnimationDialog> first = &open(kFlowing);
    GeneratorBase* kept = workspace_->generator(AnimationKind::FlowingClouds);
    QTimer::singleShot(0, [] {
        if (QWidget* chooser = QApplication::activeModalWidget())
            chooser->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    workspace_->animateTable();
    QVERIFY(first.isNull());
    QCOMPARE(workspace_->panel()->animationDialog(AnimationKind::FlowingClouds), nullptr);
    QCOMPARE(workspace_->generator(AnimationKind::FlowingClouds), kept);

    // Opening the same kind again keeps its generator and shows what it holds.
    open(kFlowing);
    QCOMPARE(workspace_->generator(AnimationKind::FlowingClouds), kept);
    QCOMPARE(control<QLineEdit>("angleEdit").text(), QStringLiteral("315"));
}

void AnimationDialogsGuiTest::initialTextsLeaveTheGeneratorAtItsDefaults_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("texts");  // objectName=text
    RotatingStripesGen rotating;
    // Its size fields replace the generator's own 250 x 150.
    rotating.setWidth(120);
    rotating.setHeight(120);
    QTest::addRow("moving stripes")
        << int{kMoving} << settingsOf(MovingStripesGen())
        << QStringList{"angleEdit=315", "widthEdit=120",     "heightEdit=120",
                       "speedEdit=20",  "stripeWidthEdit=5", "stripeDistanceEdit=5"};
    QTest::addRow("rotating stripes")
        << int{kRotating} << settingsOf(rotating)
        << QStringList{"widthEdit=120", "heightEdit=120", "stripeWidthEdit=5",
                       "stripeDistanceEdit=5", "speedEdit=20"};
    QTest::addRow("blinking clouds")
        << int{kBlinking} << settingsOf(BlinkingCloudsGen())
        << QStringList{"colorShiftEdit=6",  "cloudsPerSecondEdit=10", "lengthEdit=10",
                       "widthEdit=200",     "heightEdit=200",         "cloudSizeEdit=10",
                       "cloudBumpsEdit=10", "cloudSqueezeEdit=10"};
    QTest::addRow("flowing clouds")
        << int{kFlowing} << settingsOf(FlowingCloudsGen())
        << QStringList{"widthEdit=200",        "heightEdit=200",      "angleEdit=315",
                       "speedEdit=20",         "cloudSizeEdit=20",    "cloudBumpsEdit=10",
                       "cloudGradientEdit=10", "cloudSqueezeEdit=20", "cloudDistanceEdit=30"};
    QTest::addRow("dynamic picture")
        << int{kPicture} << settingsOf(DynamicPictureGen())
        << QStringList{"angleEdit=315", "widthEdit=200", "heightEdit=200", "speedEdit=30",
                       "fileNameEdit="};
}

void AnimationDialogsGuiTest::initialTextsLeaveTheGeneratorAtItsDefaults() {
    QFETCH(int, row);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, texts);
    open(row);
    QCOMPARE(settingsOf(generator()), settings);
    for (const QString& entry : texts) {
        const QString name = entry.section('=', 0, 0);
        QCOMPARE(control<QLineEdit>(name.toLatin1().constData()).text(), entry.section('=', 1));
    }
    QVERIFY(control<QCheckBox>("ditherBox").isChecked());
    // The colour boxes show the generator's colours.
    for (const CColorBox* box : dialog_->findChildren<CColorBox*>())
        QVERIFY(!box->shownName().isEmpty());
    for (const QComboBox* list : dialog_->findChildren<QComboBox*>()) {
        if (qobject_cast<const CColorBox*>(list) == nullptr)
            QCOMPARE(list->currentIndex(), 0);
    }
}

void AnimationDialogsGuiTest::typedValuesGoThroughTheSetters_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    const auto row = [](const char* title, int dialog, const char* field, const char* typed,
                        const char* name, const char* stored) {
        QTest::addRow("%s", title)
            << dialog << QString::fromLatin1(field) << QString::fromLatin1(typed)
            << QString::fromLatin1(name) << QString::fromLatin1(stored);
    };
    row("cleared width becomes 5", kBlinking, "widthEdit", "", "width", "5");
    row("12abc reads 12", kBlinking, "widthEdit", "12abc", "width", "12");
    row("negative angle becomes 0", kMoving, "angleEdit", "-30", "angle", "0");
    row("large angle kept until saved", kMoving, "angleEdit", "400", "angle", "400");
    row("cleared length becomes 1", kBlinking, "lengthEdit", "", "animationLength", "1");
    row("negative distance becomes 0", kFlowing, "cloudDistanceEdit", "-30", "cloudDistance", "0");
    row("large squeeze kept", kFlowing, "cloudSqueezeEdit", "400", "cloudSqueeze", "400");
    row("stripe width at least 1", kRotating, "stripeWidthEdit", "-30", "stripeWidth", "1");
    row("stripe speed 12abc", kRotating, "speedEdit", "12abc", "speed", "12");
    row("picture height", kPicture, "heightEdit", "400", "height", "400");
    row("picture speed cleared", kPicture, "speedEdit", "", "speed", "1");
    row("picture file name as typed", kPicture, "fileNameEdit", "sky 1.png", "picture",
        "sky 1.png");
}

void AnimationDialogsGuiTest::typedValuesGoThroughTheSetters() {
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    open(row);
    auto& edit = control<QLineEdit>(field.toLatin1().constData());
    edit.clear();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(setting(generator(), name), stored);
    QCOMPARE(edit.text(), typed);  // the field keeps what was typed
}

void AnimationDialogsGuiTest::listsAndColourBoxesReactToTheUser() {
    open(kMoving);
    auto& count = control<QComboBox>("stripeCountList");
    count.setCurrentIndex(2);  // the program's selection applies nothing
    QCOMPARE(setting(generator(), "stripeCount"), QStringLiteral("1"));
    count.activated(2);
    QCOMPARE(setting(generator(), "stripeCount"), QStringLiteral("3"));
    // A number of the list typed applies as well; one beyond it cannot be typed.
    count.lineEdit()->selectAll();
    QTest::keyClicks(count.lineEdit(), QStringLiteral("4"));
    QCOMPARE(setting(generator(), "stripeCount"), QStringLiteral("4"));
    count.lineEdit()->selectAll();
    QTest::keyClicks(count.lineEdit(), QStringLiteral("7"));
    QCOMPARE(count.currentText(), QStringLiteral("4"));
    QCOMPARE(setting(generator(), "stripeCount"), QStringLiteral("4"));

    auto& stripe = control<CColorBox>("stripeColor2Box");
    const int black = colorIndex("Black");
    stripe.setCurrentIndex(black);
    stripe.activated(black);
    QCOMPARE(setting(generator(), "stripeColor2"), QStringLiteral("#0f0f0f"));

    // A cancelled custom colour keeps the colour; a confirmed one applies.
    std::optional<Rgb> answer;
    stripe.setCustomColorChooser([&answer](Rgb) { return answer; });
    stripe.setCurrentIndex(0);
    stripe.activated(0);
    QCOMPARE(setting(generator(), "stripeColor2"), QStringLiteral("#0f0f0f"));
    answer = makeRgb(0x12, 0x34, 0x56);
    stripe.activated(0);
    QCOMPARE(setting(generator(), "stripeColor2"), QStringLiteral("#123456"));

    auto& stripes = control<QCheckBox>("backgroundStripesBox");
    stripes.click();
    QCOMPARE(setting(generator(), "backgroundStripes"), QStringLiteral("1"));
    control<QCheckBox>("ditherBox").click();
    QCOMPARE(setting(generator(), "dither"), QStringLiteral("0"));

    open(kFlowing);
    auto& background = control<CColorBox>("backgroundColorBox");
    const int red = colorIndex("Red");
    background.setCurrentIndex(red);
    background.activated(red);
    QCOMPARE(setting(generator(), "backgroundColor"), QStringLiteral("#ff0000"));
    auto& colors = control<QComboBox>("colorCountList");
    colors.activated(4);
    QCOMPARE(setting(generator(), "colorCount"), QStringLiteral("5"));
}

void AnimationDialogsGuiTest::dialAndFieldFollowEachOther_data() {
    QTest::addColumn<int>("row");
    QTest::addRow("moving stripes") << int{kMoving};
    QTest::addRow("flowing clouds") << int{kFlowing};
    QTest::addRow("dynamic picture") << int{kPicture};
}

void AnimationDialogsGuiTest::dialAndFieldFollowEachOther() {
    QFETCH(int, row);
    open(row);
    auto& dial = control<AngleDial>("angleDial");
    auto& angle = control<QLineEdit>("angleEdit");
    QCOMPARE(dial.angle(), qint16{315});  // the hand starts where the field's angle points
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&dial, Qt::Key_PageDown);
    QCOMPARE(angle.text(), QStringLiteral("270"));
    QCOMPARE(setting(generator(), "angle"), QStringLiteral("270"));

    // A click at the lower right means down and to the right, as the hand shows.
    const QPoint lowerRight = dial.rect().center() + QPoint(20, 20);
    QTest::mouseClick(&dial, Qt::LeftButton, {}, lowerRight);
    QCOMPARE(angle.text(), QString::number(dial.angle()));
    QVERIFY(dial.angle() > 270 && dial.angle() < 360);
    QCOMPARE(setting(generator(), "angle"), angle.text());

    // Typing moves the hand and leaves the text as typed, digit by digit.
    angle.clear();
    QTest::keyClicks(&angle, QStringLiteral("315"));
    QCOMPARE(angle.text(), QStringLiteral("315"));
    QCOMPARE(dial.angle(), qint16{315});
    QCOMPARE(setting(generator(), "angle"), QStringLiteral("315"));
    // A negative angle moves as 0 does, and the hand says so.
    angle.setText(QStringLiteral("-30"));
    QCOMPARE(dial.angle(), qint16{0});
    QCOMPARE(setting(generator(), "angle"), QStringLiteral("0"));
}

void AnimationDialogsGuiTest::tileFitsTheFrameToThePattern() {
    open(kMoving);
    control<QLineEdit>("stripeWidthEdit").setText(QStringLiteral("1"));
    control<QLineEdit>("stripeDistanceEdit").setText(QStringLiteral("0"));
    control<QLineEdit>("angleEdit").setText(QStringLiteral("90"));
    control<QPushButton>("tileButton").click();
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("10"));
    QCOMPARE(control<QLineEdit>("heightEdit").text(), QStringLiteral("4"));
    QCOMPARE(control<QLineEdit>("angleEdit").text(), QStringLiteral("90"));
    QCOMPARE(setting(generator(), "width"), QStringLiteral("10"));
    QCOMPARE(setting(generator(), "height"), QStringLiteral("5"));
}

void AnimationDialogsGuiTest::fitToCellTakesOneCell() {
    open(kRotating);
    control<QPushButton>("fitToCellButton").click();
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("150"));
    QCOMPARE(control<QLineEdit>("heightEdit").text(), QStringLiteral("100"));
    QCOMPARE(setting(generator(), "width"), QStringLiteral("150"));
    QCOMPARE(setting(generator(), "height"), QStringLiteral("100"));

    workspace_->panel()->model().setColumns(4);
    workspace_->panel()->widthEdit()->setText(QStringLiteral("10"));
    control<QPushButton>("fitToCellButton").click();
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("2"));
    QCOMPARE(setting(generator(), "width"), QStringLiteral("5"));
}

void AnimationDialogsGuiTest::browseTakesThePicturesSize() {
    auto& dialog = static_cast<AnimDynamicPicture&>(open(kPicture));
    QString answer = writePicture(64, 48);
    dialog.setPictureChooser([&answer](QWidget*) { return answer; });
    control<QPushButton>("browseButton").click();
    QCOMPARE(control<QLineEdit>("fileNameEdit").text(), answer);
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("64"));
    QCOMPARE(control<QLineEdit>("heightEdit").text(), QStringLiteral("48"));
    QCOMPARE(setting(generator(), "width"), QStringLiteral("64"));
    QCOMPARE(setting(generator(), "picture"), answer);

    // A file that is no picture is named, and the size stays.
    answer = pictures_.filePath(QStringLiteral("notes.txt"));
    QFile notes(answer);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    notes.close();
    control<QPushButton>("browseButton").click();
    QCOMPARE(control<QLineEdit>("fileNameEdit").text(), answer);
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("64"));

    // Cancelled: nothing changes.
    answer.clear();
    control<QPushButton>("browseButton").click();
    QCOMPARE(control<QLineEdit>("fileNameEdit").text(), pictures_.filePath("notes.txt"));
}

void AnimationDialogsGuiTest::saveWritesTheWorkingAnimationAndReloads_data() {
    QTest::addColumn<int>("row");
    QTest::addRow("moving stripes") << int{kMoving};
    QTest::addRow("rotating stripes") << int{kRotating};
    QTest::addRow("blinking clouds") << int{kBlinking};
    QTest::addRow("flowing clouds") << int{kFlowing};
    QTest::addRow("dynamic picture") << int{kPicture};
}

void AnimationDialogsGuiTest::saveWritesTheWorkingAnimationAndReloads() {
    QFETCH(int, row);
    open(row);
    // Small and short, so the save is quick.
    control<QLineEdit>("widthEdit").setText(QStringLiteral("24"));
    control<QLineEdit>("heightEdit").setText(QStringLiteral("20"));
    if (row == kBlinking)
        control<QLineEdit>("lengthEdit").setText(QStringLiteral("1"));
    if (row == kPicture)
        control<QLineEdit>("fileNameEdit").setText(writePicture(12, 10));
    QCOMPARE(animation(), QByteArray(TestHome::kDefaultAnimation));
    QSignalSpy reloads(workspace_, &TableWorkspace::previewReloadRequested);

    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_, QStringList{QStringLiteral("Animated gif saved to disk\nThe preview shows "
                                                   "it; File > Save keeps it with the page.")});
    QVERIFY(animation().startsWith("GIF89a"));
    QCOMPARE(reloads.count(), 1);
}

void AnimationDialogsGuiTest::movingStripesReadsDitherAgainAfterASave() {
    open(kMoving);
    control<QLineEdit>("widthEdit").setText(QStringLiteral("20"));
    control<QLineEdit>("heightEdit").setText(QStringLiteral("20"));
    // Ticked by the program, the box has not reached the generator yet; the save reads it.
    control<QCheckBox>("ditherBox").setChecked(false);
    QCOMPARE(setting(generator(), "dither"), QStringLiteral("1"));
    control<QPushButton>("saveButton").click();
    QCOMPARE(setting(generator(), "dither"), QStringLiteral("0"));
}

void AnimationDialogsGuiTest::pictureSaveNeedsALoadablePicture() {
    open(kPicture);
    QSignalSpy reloads(workspace_, &TableWorkspace::previewReloadRequested);
    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_, QStringList{QStringLiteral("Fill the filename to load")});
    QCOMPARE(reloads.count(), 0);

    // A name that is no picture writes nothing and says why; the preview reloads.
    messages_.clear();
    const QString missing = pictures_.filePath(QStringLiteral("missing.png"));
    control<QLineEdit>("fileNameEdit").setText(missing);
    control<QPushButton>("saveButton").click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.front().contains(missing), qPrintable(messages_.front()));
    QVERIFY2(messages_.front().contains(QStringLiteral("No such file or directory")),
             qPrintable(messages_.front()));
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(animation(), QByteArray(TestHome::kDefaultAnimation));
}

void AnimationDialogsGuiTest::cancelledSaveKeepsThePreviousAnimation_data() {
    QTest::addColumn<int>("format");
    QTest::addRow("GIF") << 0;
    // A save in the other format that does not finish leaves the page naming the GIF.
    QTest::addRow("WebP") << 1;
}

void AnimationDialogsGuiTest::cancelledSaveKeepsThePreviousAnimation() {
    QFETCH(int, format);
    open(kRotating);
    control<QLineEdit>("widthEdit").setText(QStringLiteral("30"));
    control<QLineEdit>("heightEdit").setText(QStringLiteral("30"));
    auto& formats = control<QComboBox>("formatList");
    formats.setCurrentIndex(format);
    formats.activated(format);
    // The button names the format it writes.
    QCOMPARE(
        control<QPushButton>("saveButton").text().remove(QLatin1Char('&')),
        format == 0 ? QStringLiteral("Save Animated Gif") : QStringLiteral("Save Animated WebP"));
    const QByteArray pageBefore = readAll(qs(workspace_->pagePath()));
    // The progress shows at once, and the user cancels it as soon as it does.
    dialog_->setProgressDelay(0);
    int progressShown = 0;
    QTimer::singleShot(0, [this, &progressShown] {
        if (auto* progress = dialog_->findChild<QProgressDialog*>(QStringLiteral("saveProgress"))) {
            ++progressShown;
            QVERIFY(progress->isModal());
            progress->cancel();
        }
    });
    QSignalSpy reloads(workspace_, &TableWorkspace::previewReloadRequested);
    control<QPushButton>("saveButton").click();
    QCOMPARE(progressShown, 1);
    QCOMPARE(messages_, QStringList());
    QCOMPARE(animation(), QByteArray(TestHome::kDefaultAnimation));
    QVERIFY(qs(workspace_->animationPath()).endsWith(QStringLiteral(".gif")));
    QCOMPARE(readAll(qs(workspace_->pagePath())), pageBefore);
    // A switch of format rewrites the page twice, and each time asks for a reload.
    QVERIFY(format == 0 ? reloads.count() == 1 : reloads.count() >= 1);
    QVERIFY(dialog_->findChild<QProgressDialog*>() == nullptr);
}

void AnimationDialogsGuiTest::largeAnimationAsksBeforeItIsWritten() {
    // 1000 frames of 1000 × 1000 noise, each pixel its own colour: about 1.4 GB.
    Canvas noise(1000, 1000, kBlack);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525U + 1013904223U;
            noise.row(y)[x] = makeRgb(static_cast<std::uint8_t>(state >> 24),
                                      static_cast<std::uint8_t>(state >> 16),
                                      static_cast<std::uint8_t>(state >> 8));
        }
    }
    const QString picture = pictures_.filePath(QStringLiteral("noise.ppm"));
    QVERIFY(writePpm(noise, picture.toStdString()).isOk());
    open(kPicture);
    control<QLineEdit>("fileNameEdit").setText(picture);
    control<QLineEdit>("widthEdit").setText(QStringLiteral("1000"));
    control<QLineEdit>("heightEdit").setText(QStringLiteral("1000"));
    control<QLineEdit>("speedEdit").setText(QStringLiteral("1"));
    QString question;
    ModalScript script({[&question](QDialog& box) {
        question = qobject_cast<QMessageBox*>(&box)->text();
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::No)->click();
    }});
    control<QPushButton>("saveButton").click();
    QCOMPARE(script.opened, QStringList{QStringLiteral("largeAnimationQuestion")});
    QVERIFY2(question.contains(QStringLiteral(" GB ")), qPrintable(question));
    // "No" is a cancel: nothing written and nothing more to tell.
    QCOMPARE(messages_, QStringList());
    QCOMPARE(animation(), QByteArray(TestHome::kDefaultAnimation));
}

void AnimationDialogsGuiTest::closeKeepsTheAnimationAndItsGenerator() {
    QPointer<AnimationDialog> dialog = &open(kBlinking);
    control<QLineEdit>("widthEdit").setText(QStringLiteral("77"));
    GeneratorBase* kept = workspace_->generator(AnimationKind::BlinkingClouds);
    control<QPushButton>("closeButton").click();
    QCOMPARE(workspace_->currentKind(), AnimationKind::BlinkingClouds);
    QCOMPARE(workspace_->panel()->animationDialog(AnimationKind::BlinkingClouds), nullptr);
    QVERIFY(dialog.isNull() || !dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    QCOMPARE(workspace_->generator(AnimationKind::BlinkingClouds), kept);
    QCOMPARE(kept->width(), 77);
}

void AnimationDialogsGuiTest::reopenedDialogShowsEveryKeptSetting_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("closedBy");
    QTest::addRow("Moving Stripes, Escape") << int{kMoving} << "Escape";
    QTest::addRow("Rotating Stripes, Close") << int{kRotating} << "Close";
    QTest::addRow("Blinking Clouds, Animate Table") << int{kBlinking} << "Animate Table";
    QTest::addRow("Flowing Clouds, Escape") << int{kFlowing} << "Escape";
    QTest::addRow("Dynamic Picture, Close") << int{kPicture} << "Close";
}

void AnimationDialogsGuiTest::reopenedDialogShowsEveryKeptSetting() {
    QFETCH(int, row);
    QFETCH(QString, closedBy);
    open(row);
    // Every field one more than its default, every list and colour box the user's choice; the
    // WebP quality, empty for lossless, a number.
    QMap<QString, QString> shown;
    for (QLineEdit* field : dialog_->findChildren<QLineEdit*>()) {
        if (field->parent() != dialog_)
            continue;
        bool number = false;
        const int value = field->text().toInt(&number);
        const bool quality = field->objectName() == QLatin1String("qualityEdit");
        field->setText(number    ? QString::number(value + 1)
                       : quality ? QStringLiteral("50")
                                 : QStringLiteral("picture.png"));
        shown[field->objectName()] = field->text();
    }
    for (QComboBox* list : dialog_->findChildren<QComboBox*>()) {
        const int index = qobject_cast<CColorBox*>(list) ? colorIndex("Red") : 1;
        list->setCurrentIndex(index);
        list->activated(index);
        shown[list->objectName()] = QString::number(index);
    }
    for (QCheckBox* box : dialog_->findChildren<QCheckBox*>()) {
        box->click();
        shown[box->objectName()] = box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    }
    GeneratorBase* kept = &generator();

    if (closedBy == QLatin1String("Escape")) {
        QTest::keyClick(&control<QLineEdit>("widthEdit"), Qt::Key_Escape);
    } else if (closedBy == QLatin1String("Close")) {
        control<QPushButton>("closeButton").click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open(row);

    QCOMPARE(&generator(), kept);
    QMap<QString, QString> reopened;
    for (QLineEdit* field : dialog_->findChildren<QLineEdit*>()) {
        if (field->parent() == dialog_)
            reopened[field->objectName()] = field->text();
    }
    for (QComboBox* list : dialog_->findChildren<QComboBox*>())
        reopened[list->objectName()] = QString::number(list->currentIndex());
    for (QCheckBox* box : dialog_->findChildren<QCheckBox*>())
        reopened[box->objectName()] =
            box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    QCOMPARE(reopened, shown);
}

void AnimationDialogsGuiTest::cellPatternGivesTheAnimationTheTablesSize() {
    open(kBlinking);
    workspace_->setCurrentKind(AnimationKind::None);
    // "No Cell Pattern", confirmed.
    QTimer::singleShot(0, [] {
        QWidget* chooser = QApplication::activeModalWidget();
        if (chooser == nullptr || chooser->objectName() != QStringLiteral("cellPattern"))
            return;
        chooser->findChild<QListWidget*>(QStringLiteral("patternList"))->setCurrentRow(0);
        chooser->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    control<QPushButton>("cellPatternButton").click();
    QCOMPARE(workspace_->currentKind(), AnimationKind::BlinkingClouds);
    QCOMPARE(control<QLineEdit>("widthEdit").text(), QStringLiteral("450"));
    QCOMPARE(control<QLineEdit>("heightEdit").text(), QStringLiteral("200"));
    QCOMPARE(setting(generator(), "width"), QStringLiteral("450"));
    QCOMPARE(messages_, QStringList{QStringLiteral("The animation took the table's size, 450 × "
                                                   "200, so that its frames lie under the whole "
                                                   "table.")});
    QCOMPARE(generator().tableWidth(), 450);
    QCOMPARE(generator().columns(), 3);
}

// The expected size is shown once the dialog opens and again after a change, without the
// generator changing for it.
void AnimationDialogsGuiTest::expectedSizeFollowsTheSettings() {
    open(kMoving);
    auto& label = control<ExpectedSizeLabel>("expectedSizeLabel");
    QTRY_VERIFY(label.settled() &&
                label.text().startsWith(QStringLiteral("Expected size: about ")));
    const QString small = label.text();
    const AnimationSettings before = generator().settings();
    control<QLineEdit>("widthEdit").setText(QStringLiteral("400"));
    control<QLineEdit>("heightEdit").setText(QStringLiteral("300"));
    QTRY_VERIFY(label.settled() && label.text() != small);
    QVERIFY2(label.text().startsWith(QStringLiteral("Expected size: about ")),
             qPrintable(label.text()));
    AnimationSettings after = generator().settings();
    after.width = before.width;
    after.height = before.height;
    QCOMPARE(after, before);
    QVERIFY(dialog_->rect().contains(label.geometry()));
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::AnimationDialogsGuiTest)
#include "AnimationDialogsGuiTest.moc"
