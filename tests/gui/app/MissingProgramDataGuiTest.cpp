// The desktop program with a missing or damaged program directory: it starts, makes and shows
// tables, and its status bar says what is missing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "gui/app/CPlaxonDoc.h"
#include "gui/app/TableWorkspace.h"
#include "tests/gui/DesktopTestSupport.h"

namespace plaxon::test {

// Starts the program on program directories in different states and reads what the status bar
// reports. A test prepares the directory first and then calls start(), since the start is what has
// to cope with the missing data. missingText() then gives the report. Files put into the directory
// stay there after a test, and QtTest runs the slots in the order declared, so the test of the
// empty directory stands before the one that fills it.
class MissingProgramDataGuiTest : public QObject {
    Q_OBJECT

public:
    MissingProgramDataGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void cleanup() { app_.exitInstance(); }

    void anEmptyProgramDirectoryStillMakesTables();
    void aDamagedDefaultAnimationIsNamed();
    void aCompleteProgramDirectoryShowsNothingMissing();

private:
    // The profile is reset and the chooser set before the program starts, so neither old settings
    // nor a real file dialog can get in the way.
    CMainFrame& start() {
        home_.resetProfile();
        app_.setFileChooser(std::make_unique<ScriptedChooser>());
        if (!app_.initInstance({}))
            qFatal("The program did not start");
        return *app_.mainFrame();
    }
    // Gives an empty string for a label that does not exist as well as for a hidden one.
    // isVisibleTo() asks about the label within the main window, so the answer holds even when
    // that window is not on screen.
    QString missingText() const {
        const auto* label =
            app_.mainFrame()->statusBar()->findChild<QLabel*>(QStringLiteral("missingDataLabel"));
        return label != nullptr && label->isVisibleTo(app_.mainFrame()) ? label->text() : QString();
    }
    // The name is added without a slash, so programDirectory() has to end in one.
    QString defaultAnimation() const {
        return home_.programDirectory() + QStringLiteral("images/default.gif");
    }

    TestHome& home_;
    CPlaxonApp& app_;
};

void MissingProgramDataGuiTest::anEmptyProgramDirectoryStillMakesTables() {
    // The result is not checked: the file may already be absent.
    QFile::remove(defaultAnimation());
    CMainFrame& frame = start();
    QVERIFY(missingText().contains(home_.programDirectory()));
    QVERIFY(missingText().contains(QStringLiteral("images/default.gif")));
    QVERIFY(missingText().contains(QStringLiteral("CellPattern/*.bmp")));
    QVERIFY(missingText().contains(QStringLiteral("clips/*.avi")));

    for (int document = 0; document < 2; ++document) {
        if (document == 1)
            QVERIFY(frame.newDocument() != nullptr);
        // The first round looks at the document from the start, the second at one made later. Both
        // get a page but no animation file.
        const TableWorkspace& s =
            *frame.documents().at(static_cast<std::size_t>(document))->workspace();
        QVERIFY(readAll(qs(s.pagePath())).contains("<table width=\"450\" height=\"200\""));
        QVERIFY(!QFileInfo::exists(qs(s.animationPath())));
    }
}

void MissingProgramDataGuiTest::aDamagedDefaultAnimationIsNamed() {
    QFile damaged(defaultAnimation());
    // Truncate drops the old content, so nothing of a valid picture is left behind the text.
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a picture");
    damaged.close();
    CMainFrame& frame = start();
    QVERIFY(missingText().contains(QStringLiteral("images/default.gif")));
    QCOMPARE(frame.documents().size(), std::size_t{1});
}

void MissingProgramDataGuiTest::aCompleteProgramDirectoryShowsNothingMissing() {
    QFile gif(defaultAnimation());
    QVERIFY(gif.open(QIODevice::WriteOnly | QIODevice::Truncate));
    gif.write(TestHome::kDefaultAnimation);
    gif.close();
    QVERIFY(QDir(home_.programDirectory()).mkpath(QStringLiteral("CellPattern")));
    QVERIFY(QDir(home_.programDirectory()).mkpath(QStringLiteral("clips")));
    // One file in each folder is enough. The content is no bitmap or video, so the report depends
    // on the files being there, not on what they hold.
    for (const char* name : {"CellPattern/Dots.bmp", "clips/moving-stripes.avi"}) {
        QFile file(home_.programDirectory() + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
    }
    start();
    QCOMPARE(missingText(), QString());
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::MissingProgramDataGuiTest)
#include "MissingProgramDataGuiTest.moc"
