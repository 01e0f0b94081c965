/*
 * Pins down how an AngleDial turns presses, drags and keys into whole degrees, and when it emits
 * angleChosen. Degrees run counter-clockwise from the right, so a point above the middle means 90
 * although y grows downwards. A turn by mouse or key emits the signal; showAngle() and painting
 * leave it silent. Each test makes its own dial and spy, so no state passes from one test to the
 * next.
 */
#include <QSignalSpy>
#include <QTest>

#include "gui/anim/AngleDial.h"

using plaxon::AngleDial;

class AngleDialTest : public QObject {
    Q_OBJECT

private:
    // For a 101 x 101 dial the middle is (50, 50), so the offset (30, 30) gives the point (80,
    // 80), down and to the right.
    static QPoint towards(const AngleDial& dial, int dx, int dy) {
        return dial.rect().center() + QPoint(dx, dy);
    }

private slots:
    void startsAtZeroAndEmitsNothingUntilTurned() {
        AngleDial dial;
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        dial.resize(100, 100);
        dial.show();
        QCOMPARE(dial.angle(), qint16(0));
        QCOMPARE(spy.count(), 0);
    }

    void mousePressAndDragReportTheDirection_data() {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("degrees");
        QTest::newRow("up") << QPoint(0, -30) << 90;
        QTest::newRow("left") << QPoint(-30, 0) << 180;
        QTest::newRow("down right") << QPoint(30, 30) << 315;
        QTest::newRow("down") << QPoint(0, 30) << 270;
    }
    void mousePressAndDragReportTheDirection() {
        QFETCH(QPoint, offset);
        QFETCH(int, degrees);
        AngleDial dial;
        // An odd size has a true middle pixel, so (0, -30) points exactly up; at 100 the middle
        // would fall between two pixels.
        dial.resize(101, 101);
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        QTest::mousePress(&dial, Qt::LeftButton, {}, towards(dial, offset.x(), offset.y()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<qint16>(), qint16(degrees));
        QCOMPARE(dial.angle(), qint16(degrees));

        // Dragging on to the right turns the dial back to 0.
        QMouseEvent move(QEvent::MouseMove, QPointF(towards(dial, 30, 0)),
                         dial.mapToGlobal(QPointF(towards(dial, 30, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // A drag's move event names no button as its cause but carries the held left button in its
        // button state. sendEvent() delivers it before returning, so the spy can be read at once.
        QApplication::sendEvent(&dial, &move);
        // No row starts at 0 degrees, so the drag is a real change in every row.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<qint16>(), qint16(0));
    }

    void moveWithoutAButtonDoesNotTurn() {
        AngleDial dial;
        dial.resize(101, 101);
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        QTest::mouseMove(&dial, towards(dial, 0, -30));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(dial.angle(), qint16(0));
    }

    void keysTurnByOneOrFifteenDegreesAndWrapAround() {
        AngleDial dial;
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        QTest::keyClick(&dial, Qt::Key_Up);
        QTest::keyClick(&dial, Qt::Key_Right);
        QCOMPARE(dial.angle(), qint16(2));
        QTest::keyClick(&dial, Qt::Key_Down);
        QTest::keyClick(&dial, Qt::Key_Left);
        QTest::keyClick(&dial, Qt::Key_Left);
        // 2 - 3 = -1, shown as 359.
        QCOMPARE(dial.angle(), qint16(359));
        QTest::keyClick(&dial, Qt::Key_PageUp);
        // 359 + 15 = 374, one turn too many, which leaves 14.
        QCOMPARE(dial.angle(), qint16(14));
        for (int k = 0; k < 13; ++k) {
            QTest::keyClick(&dial, Qt::Key_PageDown);
        }
        QCOMPARE(dial.angle(), qint16(179));  // 14 - 195 = -181, the same direction as 179
        // One signal for each key press: 2 + 3 + 1 + 13 = 19.
        QCOMPARE(spy.count(), 19);
        QCOMPARE(spy.last().at(0).value<qint16>(), qint16(179));
    }

    void showAngleMovesTheHandSilently_data() {
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("shown");
        QTest::newRow("within a turn") << 315 << 315;
        QTest::newRow("negative") << -90 << 270;
        QTest::newRow("beyond a turn") << 725 << 5;
        QTest::newRow("a whole turn") << 360 << 0;
    }
    void showAngleMovesTheHandSilently() {
        QFETCH(int, degrees);
        QFETCH(int, shown);
        AngleDial dial;
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        dial.showAngle(degrees);
        QCOMPARE(dial.angle(), qint16(shown));
        QCOMPARE(spy.count(), 0);
        // Turning on from there starts at the hand.
        QTest::keyClick(&dial, Qt::Key_Up);
        // The negative row goes on from 270 to 271, not from -90 to -89.
        QCOMPARE(dial.angle(), qint16((shown + 1) % 360));
    }

    void otherKeysDoNothing() {
        AngleDial dial;
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        QTest::keyClick(&dial, Qt::Key_A);
        QTest::keyClick(&dial, Qt::Key_Home);
        QCOMPARE(spy.count(), 0);
    }

    void paintsWithoutTheProgramTurningIt() {
        AngleDial dial;
        dial.resize(90, 90);
        QSignalSpy spy(&dial, &AngleDial::angleChosen);
        // grab() runs the paint code even though the dial was never shown.
        const QImage picture = dial.grab().toImage();
        QVERIFY(!picture.isNull());
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(AngleDialTest)
#include "AngleDialTest.moc"
