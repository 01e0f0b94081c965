/*
 * Checks a clip player against real files: small synthetic clips are written as AVI into a
 * temporary folder and the player opens them from there. The cases then step the frames by hand
 * and compare the player's counters, image and grabbed pixels with values worked out from the
 * clip. They rely on stepping past the last frame going back to the first, and on a failed open
 * clearing what an earlier open had loaded.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/clips/AviWriter.h"
#include "gui/anim/ClipPlayer.h"
#include "tests/support/ClipSamples.h"

using plaxon::ClipPlayer;

class ClipPlayerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // A failed write only logs a warning and the path is returned either way, so it is the
    // caller's own check on opening the file that has to catch it.
    QString writeClip(const QString& name, const plaxon::AviClip& clip) {
        const QString path = folder_.filePath(name);
        const plaxon::Status written = plaxon::writeAvi(path.toStdString(), clip);
        if (!written) {
            qWarning("%s", written.message().c_str());
        }
        return path;
    }

private slots:
    void playsEveryFrameAndLoops() {
        plaxon::AviClip clip = plaxon::testing_clips::movingStripe(20, 10, 3);
        // Only the middle frame gets blue at index 1, so a player that kept using the first
        // frame's palette would still show red at (19, 0).
        clip.frames[1].palette[1] = plaxon::makeRgb(0, 0, 255);
        ClipPlayer player;
        QVERIFY(player.open(writeClip("stripe.avi", clip)));
        QCOMPARE(player.frameCount(), 3);
        QCOMPARE(player.currentFrame(), 0);
        QVERIFY(player.isPlaying());
        QCOMPARE(player.frameInterval(), 100);
        QCOMPARE(player.sizeHint(), QSize(20, 10));
        QCOMPARE(player.currentImage().pixel(19, 0), qRgb(255, 0, 0));  // background index 1

        player.showNextFrame();
        QCOMPARE(player.currentFrame(), 1);
        QCOMPARE(player.currentImage().pixel(19, 0), qRgb(0, 0, 255));  // its own palette
        // Two more steps go from frame 1 to 2 and then past the last of the three frames, back to
        // 0.
        player.showNextFrame();
        player.showNextFrame();
        QCOMPARE(player.currentFrame(), 0);

        player.stop();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.frameCount(), 3);
    }

    void drawsTheFrameCentred() {
        ClipPlayer player;
        QVERIFY(
            player.open(writeClip("small.avi", plaxon::testing_clips::movingStripe(20, 10, 1))));
        // The 20 by 10 clip in a 40 by 30 widget leaves a margin of (40 - 20) / 2 = 10 and (30 -
        // 10) / 2 = 10, so it covers x 10 to 29 and y 10 to 19.
        player.resize(40, 30);
        const QImage shown = player.grab().toImage();
        QCOMPARE(shown.pixel(11, 10), qRgb(255, 0, 0));  // beside the stripe at the clip's top left
        QCOMPARE(shown.pixel(10, 10), qRgb(10, 10, 10));
        QCOMPARE(shown.pixel(9, 10), player.palette().color(QPalette::Window).rgb());  // outside
        QCOMPARE(shown.pixel(29, 19), qRgb(255, 0, 0));  // its bottom-right corner
    }

    void showsNothingForADamagedOrMissingClip() {
        const QString good = writeClip("good.avi", plaxon::testing_clips::movingStripe(8, 8, 2));
        QFile file(good);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        const QString damaged = folder_.filePath("damaged.avi");
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() - 5));
        out.close();

        ClipPlayer player;
        // The good clip comes first so that the zero frame count after the damaged one shows that
        // the old frames were dropped.
        QVERIFY(player.open(good));
        QVERIFY(!player.open(damaged));
        QCOMPARE(player.frameCount(), 0);
        QVERIFY(!player.isPlaying());
        QVERIFY(player.currentImage().isNull());
        // With no frames there is nothing to wrap around, and stepping must leave the index at 0.
        player.showNextFrame();
        QCOMPARE(player.currentFrame(), 0);
        QVERIFY(!player.open(folder_.filePath("missing.avi")));
    }
};

QTEST_MAIN(ClipPlayerTest)
#include "ClipPlayerTest.moc"
