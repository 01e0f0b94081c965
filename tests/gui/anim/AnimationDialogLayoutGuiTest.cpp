// How the five animation dialogs, the Table Properties panel, the animation type and cell
// pattern choosers and the shape dialogs look and read: each fits a 1280 × 800 screen beside the
// preview (run once more at 1.5× scaling), nothing is clipped or overlaps, labels sit beside their
// fields, Tab follows the eye, every field tells what it does and its values, and the colour boxes
// show the colours in use.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/table/TableModel.h"
#include "gui/anim/AngleDial.h"
#include "gui/anim/AnimationHost.h"
#include "gui/anim/AnmType.h"
#include "gui/anim/clouds/AnimBlinkingClouds.h"
#include "gui/anim/clouds/AnimFlowingColouds.h"
#include "gui/anim/picture/AnimDynamicPicture.h"
#include "gui/anim/stripes/AnimMovingStripes.h"
#include "gui/anim/stripes/AnimRotatingStripes.h"
#include "gui/cellpattern/CellPattern.h"
#include "gui/cellpattern/RectCellPattern.h"
#include "gui/cellpattern/RoundRectCellPattern.h"
#include "gui/table/TablePage.h"
#include "gui/table/TablePro.h"
#include "gui/ui/CColorBox.h"

Q_DECLARE_METATYPE(plaxon::AnimationKind)

namespace plaxon {

namespace {

// The screen the dialogs must fit, in device pixels, and what of it the preview needs beside
// or under the dialog.
constexpr QSize kScreen(1280, 800);
constexpr int kPreviewRoom = 320;

class StillTable : public TablePage {
public:
    TableModel& model() override { return model_; }
    void refreshPage() override {}
    QString widthText() const override { return QStringLiteral("450"); }
    QString heightText() const override { return QStringLiteral("200"); }

private:
    TableModel model_;
};

// A table that keeps the generators and nothing else.
class GeneratorShelf : public AnimationHost {
public:
    GeneratorBase* generator(AnimationKind kind) const override {
        return generators_[static_cast<std::size_t>(kind)].get();
    }
    void adoptGenerator(AnimationKind kind, std::unique_ptr<GeneratorBase> generator) override {
        generators_[static_cast<std::size_t>(kind)] = std::move(generator);
    }
    void setCurrentKind(AnimationKind /*kind*/) override {}
    void releaseAnimationDialog(AnimationKind /*kind*/) override {}
    TablePage& table() override { return table_; }
    const std::string& programDirectory() const override { return directory_; }
    void reloadPreview() override {}
    void designChanged() override {}
    void cellPatternChosen(const std::optional<CellPatternSettings>& /*pattern*/) override {}
    void aboutToRender(AnimationKind /*kind*/) override {}
    void rendered(AnimationKind /*kind*/, const Result<SaveSummary>& /*saved*/) override {}

private:
    std::array<std::unique_ptr<GeneratorBase>, kAnimationKindCount> generators_;
    StillTable table_;
    std::string directory_ = "/nonexistent/";
};

// A panel's table whose page goes to a folder of the test's own.
class QuietPanelHost : public TablePro::Host {
public:
    const std::string& pagePath() const override { return page_; }
    void reloadPreview() override {}
    void animateTable() override {}
    void designChanged() override {}

private:
    QTemporaryDir dir_;
    std::string page_ = dir_.filePath(QStringLiteral("page.htm")).toStdString();
};

std::unique_ptr<AnimationDialog> makeDialog(AnimationHost& host, AnimationKind kind) {
    switch (kind) {
        case AnimationKind::MovingStripes:
            return std::make_unique<AnimMovingStripes>(host);
        case AnimationKind::RotatingStripes:
            return std::make_unique<AnimRotatingStripes>(host);
        case AnimationKind::BlinkingClouds:
            return std::make_unique<AnimBlinkingClouds>(host);
        case AnimationKind::FlowingClouds:
            return std::make_unique<AnimFlowingColouds>(host);
        case AnimationKind::DynamicPicture:
            return std::make_unique<AnimDynamicPicture>(host);
        case AnimationKind::None:
            break;
    }
    return nullptr;
}

// The dialog's own controls, labels included, as they show.
QList<QWidget*> controlsOf(const QWidget& dialog) {
    QList<QWidget*> controls;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisible())
            controls << child;
    }
    return controls;
}

QString describe(const QWidget& w) {
    const auto* label = qobject_cast<const QLabel*>(&w);
    const QRect g = w.geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(label != nullptr ? label->text() : w.objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// The dialog's control that holds `focused` (an editable list's own line edit, for one).
QWidget* controlHolding(QWidget* focused, const QWidget& dialog) {
    while (focused != nullptr && focused->parentWidget() != &dialog)
        focused = focused->parentWidget();
    return focused;
}

// Whether Tab may go from `from` to `to` when the eye reads top to bottom, left to right: on
// along the same line, down to a later line, or up into a column further right.
bool readsOn(const QRect& from, const QRect& to) {
    const bool sameLine = to.top() <= from.bottom() && from.top() <= to.bottom();
    const bool rightOf = to.left() >= from.right();
    const bool below = to.top() > from.bottom();
    return below || (rightOf && (sameLine || to.top() < from.top()));
}

}  // namespace

class AnimationDialogLayoutGuiTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindow_data();
    void fitsTheScreenBesideThePreview_data() { everyWindow_data(); }
    void fitsTheScreenBesideThePreview();
    void nothingIsClippedOrOverlaps_data() { everyWindow_data(); }
    void nothingIsClippedOrOverlaps();
    void labelsSitOnTheLineOfTheirFields_data() { everyWindow_data(); }
    void labelsSitOnTheLineOfTheirFields();
    void everyControlHasAnAccessKeyOfItsOwn_data() { everyWindow_data(); }
    void everyControlHasAnAccessKeyOfItsOwn();
    void theSaveButtonNamesWhatItWritesUnderItsKey_data();
    void theSaveButtonNamesWhatItWritesUnderItsKey();
    void tabFollowsTheVisualOrder_data() { everyWindow_data(); }
    void tabFollowsTheVisualOrder();
    void everyFieldTellsWhatItDoesAndItsValues_data() { everyWindow_data(); }
    void everyFieldTellsWhatItDoesAndItsValues();
    void tooltipsCarryTheRanges_data();
    void tooltipsCarryTheRanges();
    void colourBoxesShowTheColoursInUse();
    void colourBoxesShowTheUsersChoice();
    void panelShowsItsColoursAndTellsItsValues();

private:
    AnimationDialog& open(AnimationKind kind);
    // Shows the window the row names: an animation dialog, the panel or a shape dialog.
    QWidget& showWindow();

    std::unique_ptr<GeneratorShelf> host_;
    std::unique_ptr<AnimationDialog> dialog_;
    QuietPanelHost panelHost_;
    MovingStripesGen shapeGenerator_;
    std::unique_ptr<QWidget> other_;
};

// Every window the layout checks look at, by its title.
void AnimationDialogLayoutGuiTest::everyWindow_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"Moving Stripes", "Rotating Stripes", "Blinking Clouds",
                             "Flowing Clouds", "Dynamic Picture", "Table Properties",
                             "Animation Type", "Cell Pattern", "Rectangle", "Rounded Rectangle"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

AnimationDialog& AnimationDialogLayoutGuiTest::open(AnimationKind kind) {
    dialog_.reset();
    host_ = std::make_unique<GeneratorShelf>();
    dialog_ = makeDialog(*host_, kind);
    dialog_->show();
    if (!QTest::qWaitForWindowExposed(dialog_.get()))
        qFatal("The dialog did not show");
    return *dialog_;
}

QWidget& AnimationDialogLayoutGuiTest::showWindow() {
    QFETCH(QString, window);
    const std::map<QString, AnimationKind> kinds{
        {QStringLiteral("Moving Stripes"), AnimationKind::MovingStripes},
        {QStringLiteral("Rotating Stripes"), AnimationKind::RotatingStripes},
        {QStringLiteral("Blinking Clouds"), AnimationKind::BlinkingClouds},
        {QStringLiteral("Flowing Clouds"), AnimationKind::FlowingClouds},
        {QStringLiteral("Dynamic Picture"), AnimationKind::DynamicPicture},
    };
    if (const auto kind = kinds.find(window); kind != kinds.end())
        return open(kind->second);
    other_.reset();
    host_ = std::make_unique<GeneratorShelf>();
    if (window == QStringLiteral("Table Properties"))
        other_ = std::make_unique<TablePro>(panelHost_, nullptr);
    else if (window == QStringLiteral("Animation Type"))
        other_ = std::make_unique<AnmType>(host_->programDirectory());
    else if (window == QStringLiteral("Cell Pattern"))
        other_ = std::make_unique<CellPattern>(host_->table(), shapeGenerator_,
                                               host_->programDirectory(), nullptr);
    else if (window == QStringLiteral("Rectangle"))
        other_ = std::make_unique<RectCellPattern>(host_->table(), shapeGenerator_, nullptr);
    else
        other_ = std::make_unique<RoundRectCellPattern>(host_->table(), shapeGenerator_, nullptr);
    other_->show();
    if (!QTest::qWaitForWindowExposed(other_.get()))
        qFatal("The window did not show");
    return *other_;
}

void AnimationDialogLayoutGuiTest::fitsTheScreenBesideThePreview() {
    QWidget& dialog = showWindow();
    const QPixmap shot = dialog.grab();
    const QSize device = shot.size();
    QVERIFY2(device.width() <= kScreen.width() && device.height() <= kScreen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(device.width()).arg(device.height())));
    QVERIFY2(device.width() <= kScreen.width() - kPreviewRoom ||
                 device.height() <= kScreen.height() - kPreviewRoom,
             qPrintable(QStringLiteral("no room for the preview beside %1x%2")
                            .arg(device.width())
                            .arg(device.height())));
    // The picture is the dialog at the screen's scale.
    QCOMPARE(device, dialog.size() * dialog.devicePixelRatio());
}

void AnimationDialogLayoutGuiTest::nothingIsClippedOrOverlaps() {
    QWidget& dialog = showWindow();
    const QList<QWidget*> controls = controlsOf(dialog);
    QVERIFY(controls.size() >= 4);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QVERIFY2(dialog.rect().contains(controls[i]->geometry()),
                 qPrintable(describe(*controls[i])));
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(describe(*controls[i]) + " overlaps " + describe(*controls[j])));
        }
    }
}

void AnimationDialogLayoutGuiTest::everyControlHasAnAccessKeyOfItsOwn() {
    QWidget& window = showWindow();
    QMap<QChar, QString> keys;
    for (const QWidget* control : controlsOf(window)) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A label without text is a picture; one with text leads to its field.
            if (label->text().isEmpty())
                continue;
            QVERIFY2(label->buddy() != nullptr, qPrintable(describe(*control) + " leads nowhere"));
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            text = button->text();
        } else {
            continue;
        }
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(describe(*control) + " has no key"));
        const QChar key = text[at + 1].toLower();
        QVERIFY2(!keys.contains(key),
                 qPrintable(text + " and " + keys.value(key) + " share a key"));
        keys.insert(key, text);
    }
}

void AnimationDialogLayoutGuiTest::theSaveButtonNamesWhatItWritesUnderItsKey_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<int>("format");  // the Format list's row
    QTest::addColumn<int>("motion");  // the Motion list's row
    QTest::addColumn<QString>("name");
    for (const auto& [kind, title] :
         {std::pair{AnimationKind::MovingStripes, "Moving Stripes"},
          std::pair{AnimationKind::FlowingClouds, "Flowing Clouds"},
          std::pair{AnimationKind::DynamicPicture, "Dynamic Picture"}}) {
        QTest::addRow("%s, GIF frames", title) << kind << 0 << 0 << "Save Animated Gif";
        QTest::addRow("%s, WebP frames", title) << kind << 1 << 0 << "Save Animated WebP";
        QTest::addRow("%s, GIF moved", title) << kind << 0 << 1 << "Save Moved Picture";
        QTest::addRow("%s, WebP moved", title) << kind << 1 << 1 << "Save Moved Picture";
    }
}

// With CSS motion the save writes one picture, and the button says so; whatever it is named,
// it keeps the letter it was given, which no other control has.
void AnimationDialogLayoutGuiTest::theSaveButtonNamesWhatItWritesUnderItsKey() {
    QFETCH(AnimationKind, kind);
    QFETCH(int, format);
    QFETCH(int, motion);
    QFETCH(QString, name);
    AnimationDialog& dialog = open(kind);
    const auto* save = dialog.findChild<QPushButton*>(QStringLiteral("saveButton"));
    const auto keyOf = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at < 0 ? QChar() : text[at + 1].toLower();
    };
    const QChar key = keyOf(save->text());
    QVERIFY(!key.isNull());
    for (const auto& [list, row] :
         {std::pair{"formatList", format}, std::pair{"motionList", motion}}) {
        auto* box = dialog.findChild<QComboBox*>(QLatin1String(list));
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    QCOMPARE(QString(save->text()).remove(QLatin1Char('&')), name);
    QCOMPARE(keyOf(save->text()), key);
}

void AnimationDialogLayoutGuiTest::labelsSitOnTheLineOfTheirFields() {
    QWidget& dialog = showWindow();
    const QList<QWidget*> controls = controlsOf(dialog);
    const int near = QFontMetrics(dialog.font()).averageCharWidth() * 2;
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        // A label without text is a picture.
        if (label == nullptr || label->text().isEmpty())
            continue;
        const QRect at = label->geometry();
        // The field on the label's line nearest to its right, and the one right under it.
        const QWidget* beside = nullptr;
        const QWidget* under = nullptr;
        for (const QWidget* other : controls) {
            const QRect g = other->geometry();
            if (qobject_cast<const QLabel*>(other) != nullptr)
                continue;
            if (g.left() >= at.right() && g.center().y() >= at.top() &&
                g.center().y() <= at.bottom() &&
                (beside == nullptr || g.left() < beside->geometry().left()))
                beside = other;
            if (g.top() > at.bottom() && g.left() <= at.center().x() &&
                g.right() >= at.center().x() &&
                (under == nullptr || g.top() < under->geometry().top()))
                under = other;
        }
        // A label heading its field, or on the line of its field.
        if (under != nullptr && under->geometry().top() - at.bottom() <= near)
            continue;
        QVERIFY2(beside != nullptr, qPrintable(describe(*label) + " labels nothing"));
        QCOMPARE(at.center().y(), beside->geometry().center().y());
        QVERIFY2(beside->geometry().left() - at.right() <= near,
                 qPrintable(describe(*label) + " far from " + describe(*beside)));
    }
}

void AnimationDialogLayoutGuiTest::tabFollowsTheVisualOrder() {
    QWidget& dialog = showWindow();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QList<QWidget*> focusable;
    // A disabled field (the WebP quality while GIF is chosen) is passed over.
    for (QWidget* control : controlsOf(dialog)) {
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) != 0)
            focusable << control;
    }
    // From where the window puts the focus, around the whole chain and back.
    QWidget* first = controlHolding(QApplication::focusWidget(), dialog);
    if (first == nullptr) {
        QTest::keyClick(&dialog, Qt::Key_Tab);
        first = controlHolding(QApplication::focusWidget(), dialog);
    }
    QVERIFY(first != nullptr);
    // It starts on the top line: nothing to visit lies wholly above; or in the list a chooser
    // is for, where the choice is made.
    const bool startsInList = qobject_cast<const QListWidget*>(first) != nullptr;
    for (const QWidget* control : focusable)
        QVERIFY2(startsInList || control->geometry().bottom() >= first->geometry().top(),
                 qPrintable(describe(*control) + " above " + describe(*first)));
    QList<QWidget*> visited{first};
    // Started in a list, the chain comes round to the top once on its way back to the list.
    bool wrapped = !startsInList;
    for (qsizetype step = 0; step < focusable.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = controlHolding(QApplication::focusWidget(), dialog);
        QVERIFY(now != nullptr);
        if (now == first)
            break;
        const bool inOrder = readsOn(visited.back()->geometry(), now->geometry());
        QVERIFY2(inOrder || !std::exchange(wrapped, true),
                 qPrintable(describe(*visited.back()) + " -> " + describe(*now)));
        visited << now;
    }
    QCOMPARE(visited.size(), focusable.size());
}

void AnimationDialogLayoutGuiTest::everyFieldTellsWhatItDoesAndItsValues() {
    QWidget& dialog = showWindow();
    for (const QWidget* control : controlsOf(dialog)) {
        const bool isField = qobject_cast<const QLineEdit*>(control) != nullptr ||
                             qobject_cast<const QComboBox*>(control) != nullptr ||
                             qobject_cast<const AngleDial*>(control) != nullptr;
        if (isField)
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(describe(*control)));
    }
}

void AnimationDialogLayoutGuiTest::tooltipsCarryTheRanges_data() {
    QTest::addColumn<AnimationKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("values");
    QTest::addRow("width") << AnimationKind::MovingStripes << "widthEdit"
                           << "Values: 5 or more";
    QTest::addRow("stripes") << AnimationKind::RotatingStripes << "stripeCountList"
                             << "Values: 1\u20135";
    QTest::addRow("distance") << AnimationKind::MovingStripes << "stripeDistanceEdit"
                              << "Values: 0 or more";
    QTest::addRow("colours") << AnimationKind::FlowingClouds << "colorCountList"
                             << "Values: 1\u20135";
    QTest::addRow("per second") << AnimationKind::BlinkingClouds << "cloudsPerSecondEdit"
                                << "Values: 1 or more";
    QTest::addRow("speed") << AnimationKind::DynamicPicture << "speedEdit"
                           << "Values: 1 or more";
    QTest::addRow("colour box") << AnimationKind::BlinkingClouds << "cloudColor3Box"
                                << "Values: a colour of the list, or any through Custom...";
    QTest::addRow("format") << AnimationKind::RotatingStripes << "formatList"
                            << "Values: gif or webp";
    QTest::addRow("quality") << AnimationKind::FlowingClouds << "qualityEdit"
                             << "Values: 0\u2013100; empty: lossless, every frame exact";
}

void AnimationDialogLayoutGuiTest::tooltipsCarryTheRanges() {
    QFETCH(AnimationKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, values);
    AnimationDialog& dialog = open(kind);
    const auto* control = dialog.findChild<QWidget*>(field);
    QVERIFY(control != nullptr);
    const QStringList lines = control->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QVERIFY(!lines.front().isEmpty());
    QCOMPARE(lines.back(), values);
}

void AnimationDialogLayoutGuiTest::colourBoxesShowTheColoursInUse() {
    // A kept generator's colours: one of the list (the animations' near-black is "Black") and
    // one of no name.
    host_ = std::make_unique<GeneratorShelf>();
    auto kept = std::make_unique<MovingStripesGen>();
    kept->setBackgroundColor(makeRgb(15, 15, 15));
    kept->setStripeColor(2, makeRgb(0x12, 0x34, 0x56));
    kept->setStripeColor(3, makeRgb(255, 0, 0));
    host_->adoptGenerator(AnimationKind::MovingStripes, std::move(kept));
    dialog_ = std::make_unique<AnimMovingStripes>(*host_);
    const auto shown = [this](const char* name) {
        return dialog_->findChild<CColorBox*>(QLatin1String(name))->shownName();
    };
    QCOMPARE(shown("backgroundColorBox"), QStringLiteral("Black"));
    QCOMPARE(shown("stripeColor2Box"), QStringLiteral("#123456"));
    QCOMPARE(shown("stripeColor3Box"), QStringLiteral("Red"));
    // A fresh dialog shows the generator's defaults, never an empty face.
    for (AnimationKind kind : {AnimationKind::RotatingStripes, AnimationKind::BlinkingClouds,
                               AnimationKind::FlowingClouds}) {
        AnimationDialog& dialog = open(kind);
        const QList<CColorBox*> boxes = dialog.findChildren<CColorBox*>();
        QVERIFY(boxes.size() >= 5);
        for (const CColorBox* box : boxes)
            QVERIFY2(!box->shownName().isEmpty(), qPrintable(box->objectName()));
    }
}

void AnimationDialogLayoutGuiTest::colourBoxesShowTheUsersChoice() {
    AnimationDialog& dialog = open(AnimationKind::FlowingClouds);
    auto& gen = dynamic_cast<FlowingCloudsGen&>(*host_->generator(AnimationKind::FlowingClouds));
    auto* box = dialog.findChild<CColorBox*>(QStringLiteral("cloudColor1Box"));
    std::optional<Rgb> answer = makeRgb(0xab, 0xcd, 0xef);
    int asked = 0;
    box->setCustomColorChooser([&](Rgb) {
        ++asked;
        return answer;
    });
    const auto choose = [box](int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };

    choose(3);
    QCOMPARE(box->shownName(), QStringLiteral("Red"));
    QCOMPARE(gen.cloudColor(1), makeRgb(255, 0, 0));

    choose(kCustomColorItem);
    QCOMPARE(box->shownName(), QStringLiteral("#abcdef"));
    QCOMPARE(gen.cloudColor(1), makeRgb(0xab, 0xcd, 0xef));

    // The same item again asks again; a cancel keeps the colour and shows it still.
    answer.reset();
    choose(kCustomColorItem);
    QCOMPARE(asked, 2);
    QCOMPARE(box->shownName(), QStringLiteral("#abcdef"));
    QCOMPARE(gen.cloudColor(1), makeRgb(0xab, 0xcd, 0xef));

    choose(3);
    answer.reset();
    choose(kCustomColorItem);
    QCOMPARE(box->shownName(), QStringLiteral("Red"));
    QCOMPARE(gen.cloudColor(1), makeRgb(255, 0, 0));
}

void AnimationDialogLayoutGuiTest::panelShowsItsColoursAndTellsItsValues() {
    QuietPanelHost panelHost;
    TablePro panel(panelHost, nullptr);
    for (const char* name : {"cellColorBox", "pageColorBox"}) {
        const auto* box = panel.findChild<CColorBox*>(QLatin1String(name));
        QCOMPARE(box->shownName(), QStringLiteral("White"));
        QVERIFY(box->toolTip().contains(QStringLiteral("Values: a colour of the list")));
    }
    for (const char* name : {"widthEdit", "heightEdit"})
        QVERIFY(panel.findChild<QWidget*>(QLatin1String(name))
                    ->toolTip()
                    .contains(QStringLiteral("Values: 2")));
    for (const char* name : {"borderList", "rowsList", "columnsList"})
        QVERIFY(panel.findChild<QWidget*>(QLatin1String(name))
                    ->toolTip()
                    .contains(QStringLiteral("Values: 1")));

    MovingStripesGen generator;
    RoundRectCellPattern shape(panel, generator, nullptr);
    for (const char* name : {"borderEdit", "cornerEdit", "marginEdit"})
        QVERIFY(!shape.findChild<QWidget*>(QLatin1String(name))->toolTip().isEmpty());
}

}  // namespace plaxon

QTEST_MAIN(plaxon::AnimationDialogLayoutGuiTest)
#include "AnimationDialogLayoutGuiTest.moc"
