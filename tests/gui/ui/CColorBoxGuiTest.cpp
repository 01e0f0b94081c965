// The colour box: its items, its drawing and the selection protocol.

#include <QApplication>
#include <QImage>
#include <QTest>

#include "gui/ui/CColorBox.h"

namespace plaxon {

class CColorBoxGuiTest : public QObject {
    Q_OBJECT

private slots:
    void fillInsertsTheColoursWithoutASelection();
    void chosenColoursFollowTheOwnersList_data();
    void chosenColoursFollowTheOwnersList();
    void customCancelledGivesNothing();
    void drawsTheUnassignedFaceAndTheSwatch();
};

void CColorBoxGuiTest::fillInsertsTheColoursWithoutASelection() {
    CColorBox box;
    box.fill();
    QCOMPARE(box.count(), 17);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.itemColor(0), kWhite);
    QCOMPARE(box.itemColor(2), kBlack);
    QCOMPARE(box.itemColor(16), makeRgb(0x00, 0x80, 0x80));
    QVERIFY(box.itemText(5).isEmpty());
}

void CColorBoxGuiTest::chosenColoursFollowTheOwnersList_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<uint>("page");
    QTest::addColumn<uint>("animation");
    QTest::addRow("Black") << 2 << uint{kBlack} << uint{makeRgb(15, 15, 15)};
    QTest::addRow("Gray") << 10 << uint{makeRgb(128, 128, 128)} << uint{makeRgb(128, 128, 128)};
    QTest::addRow("Marron") << 11 << uint{makeRgb(128, 0, 0)} << uint{makeRgb(128, 0, 0)};
}

void CColorBoxGuiTest::chosenColoursFollowTheOwnersList() {
    QFETCH(int, index);
    QFETCH(uint, page);
    QFETCH(uint, animation);
    CColorBox box;
    box.fill();
    QCOMPARE(box.chooseColor(index, ColorList::Page), std::optional<Rgb>(page));
    QCOMPARE(box.chooseColor(index, ColorList::Animation), std::optional<Rgb>(animation));
    QCOMPARE(box.itemColor(2), kBlack);  // the item itself always shows pure black
}

void CColorBoxGuiTest::customCancelledGivesNothing() {
    CColorBox box;
    box.fill();
    box.setCustomColorChooser([](Rgb) { return std::optional<Rgb>(); });
    QCOMPARE(box.chooseColor(0, ColorList::Page), std::optional<Rgb>());
    QCOMPARE(box.itemColor(0), kWhite);
}

void CColorBoxGuiTest::drawsTheUnassignedFaceAndTheSwatch() {
    CColorBox box;
    box.fill();
    box.resize(180, 28);
    const QImage empty = box.grab().toImage();
    // A field without a selection is white behind "Unassigned": no red anywhere.
    bool anyRed = false;
    for (int x = 0; x < empty.width(); ++x)
        anyRed |= empty.pixelColor(x, 14) == QColor(Qt::red);
    QVERIFY(!anyRed);

    box.setCurrentIndex(3);
    const QImage red = box.grab().toImage();
    QCOMPARE(red.pixelColor(box.width() / 6, box.height() / 2), QColor(Qt::red));
}

}  // namespace plaxon

QTEST_MAIN(plaxon::CColorBoxGuiTest)
#include "CColorBoxGuiTest.moc"
