// The colour box: its items, its drawing and the selection protocol.

#include <QApplication>
#include <QImage>
#include <QTest>

#include "gui/ui/CColorBox.h"

namespace plaxon {

// Tests the colour box by itself, without the program around it. fill() loads the items and marks
// the colour in use, chooseColor() turns an item index into a colour or into nothing, and
// showColor() changes what the closed box displays. A ColorList argument decides which value
// counts as black. A chooser callback takes the place of the colour dialog, so the custom item can
// be tried without one.
class CColorBoxGuiTest : public QObject {
    Q_OBJECT

private slots:
    void fillInsertsTheColoursAndShowsTheOnesInUse();
    void chosenColoursFollowTheOwnersList_data();
    void chosenColoursFollowTheOwnersList();
    void customColourShowsAsItsValue();
    void customCancelledGivesNothingAndKeepsTheFace();
    void faceShowsTheSwatchOfTheColourInUse();
};

void CColorBoxGuiTest::fillInsertsTheColoursAndShowsTheOnesInUse() {
    CColorBox box;
    box.fill(kWhite, ColorList::Page);
    // Item 0 is the custom colour, which starts out white, and items 1 to 16 are the fixed
    // colours. White in use therefore selects item 1, not item 0.
    QCOMPARE(box.count(), 17);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.shownName(), QStringLiteral("White"));
    QCOMPARE(box.itemColor(0), kWhite);
    QCOMPARE(box.itemColor(2), kBlack);
    QCOMPARE(box.itemColor(16), makeRgb(0x00, 0x80, 0x80));
    QVERIFY(box.itemText(5).isEmpty());

    // Each list names its own black; any other black is a custom colour.
    CColorBox animation;
    animation.fill(makeRgb(15, 15, 15), ColorList::Animation);
    QCOMPARE(animation.shownName(), QStringLiteral("Black"));
    // Pure black is not the animation list's black, which is 15, 15, 15, so it is shown by its
    // value and fills the custom swatch.
    animation.showColor(kBlack, ColorList::Animation);
    QCOMPARE(animation.shownName(), QStringLiteral("#000000"));
    QCOMPARE(animation.itemColor(kCustomColorItem), kBlack);
}

void CColorBoxGuiTest::chosenColoursFollowTheOwnersList_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("page");
    QTest::addColumn<uint>("animation");
    // Black is the row where the two lists differ; gray and marron check that other colours come
    // out the same in both.
    QTest::addRow("Black") << 2 << uint{kBlack} << uint{makeRgb(15, 15, 15)};
    QTest::addRow("Gray") << 10 << uint{makeRgb(128, 128, 128)} << uint{makeRgb(128, 128, 128)};
    QTest::addRow("Marron") << 11 << uint{makeRgb(128, 0, 0)} << uint{makeRgb(128, 0, 0)};
}

void CColorBoxGuiTest::chosenColoursFollowTheOwnersList() {
    QFETCH(int, index);
    QFETCH(uint, page);
    QFETCH(uint, animation);
    CColorBox box;
    box.fill(kWhite, ColorList::Page);
    QCOMPARE(box.chooseColor(index, ColorList::Page), std::optional<Rgb>(page));
    // The list passed to this call decides the result, even though the box was filled for the page
    // list.
    QCOMPARE(box.chooseColor(index, ColorList::Animation), std::optional<Rgb>(animation));
    QCOMPARE(box.itemColor(2), kBlack);  // the item itself always shows pure black
}

void CColorBoxGuiTest::customColourShowsAsItsValue() {
    CColorBox box;
    box.fill(kWhite, ColorList::Page);
    // Starts as black so that white afterwards proves the chooser was called, and with which
    // colour.
    Rgb startedAt = kBlack;
    box.setCustomColorChooser([&startedAt](Rgb initial) {
        startedAt = initial;
        return std::optional<Rgb>(makeRgb(0x12, 0xab, 0x09));
    });
    box.setCurrentIndex(kCustomColorItem);
    QCOMPARE(box.chooseColor(kCustomColorItem, ColorList::Page),
             std::optional<Rgb>(makeRgb(0x12, 0xab, 0x09)));
    QCOMPARE(startedAt, kWhite);
    QCOMPARE(box.currentIndex(), kCustomColorItem);
    // The name is written in lower case with two digits for each part, so 0x09 appears as "09".
    QCOMPARE(box.shownName(), QStringLiteral("#12ab09"));
    QCOMPARE(box.itemColor(kCustomColorItem), makeRgb(0x12, 0xab, 0x09));
}

void CColorBoxGuiTest::customCancelledGivesNothingAndKeepsTheFace() {
    CColorBox box;
    box.fill(makeRgb(255, 0, 0), ColorList::Page);
    box.setCustomColorChooser([](Rgb) { return std::optional<Rgb>(); });
    box.setCurrentIndex(kCustomColorItem);
    QCOMPARE(box.chooseColor(kCustomColorItem, ColorList::Page), std::optional<Rgb>());
    QCOMPARE(box.itemColor(kCustomColorItem), kWhite);
    // The name follows the colour in use, not the current index, which was moved to the custom
    // item before the choice was cancelled.
    QCOMPARE(box.shownName(), QStringLiteral("Red"));
}

void CColorBoxGuiTest::faceShowsTheSwatchOfTheColourInUse() {
    CColorBox box;
    box.fill(makeRgb(255, 0, 0), ColorList::Page);
    // A fixed size puts the sampled point at x = 180 / 6 = 30 and y = 28 / 2 = 14, inside the
    // swatch. grab() draws the box without showing it on screen.
    box.resize(180, 28);
    const QImage red = box.grab().toImage();
    QCOMPARE(red.pixelColor(box.width() / 6, box.height() / 2), QColor(Qt::red));

    // This colour is not in the list, so the same point now checks that the closed box can draw a
    // custom colour.
    box.showColor(makeRgb(0x20, 0x40, 0x60), ColorList::Page);
    const QImage custom = box.grab().toImage();
    QCOMPARE(custom.pixelColor(box.width() / 6, box.height() / 2), QColor(0x20, 0x40, 0x60));
}

}  // namespace plaxon

QTEST_MAIN(plaxon::CColorBoxGuiTest)
#include "CColorBoxGuiTest.moc"
