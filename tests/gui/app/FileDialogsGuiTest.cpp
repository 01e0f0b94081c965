// The program's file dialogs: filters that fit the command, the document's title offered by
// Save As, and every dialog starting in the folder used last, which the profile keeps.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "core/image/Canvas.h"
#include "core/image/PpmFile.h"
#include "gui/anim/AnimationDialog.h"
#include "gui/app/CPlaxonDoc.h"
#include "gui/app/DialogFileChooser.h"
#include "gui/app/TableWorkspace.h"
#include "tests/gui/DesktopTestSupport.h"
#include "tests/gui/ModalScript.h"

namespace plaxon::test {

namespace {

// What a file dialog showed when it opened.
struct DialogSeen {
    // Absolute, so it can be compared with the paths that folder() builds.
    QString folder;
    QStringList filters;
    // First selected file as a full path. It stays empty when the dialog offers no name, as
    // value(0) accepts an empty list.
    QString selected;
};

// A step that notes what the file dialog shows, then chooses `answer` (or cancels when empty).
ModalStep fileDialogStep(DialogSeen& seen, const QString& answer) {
    // The step runs later, when its dialog opens. `seen` is held by reference and must outlive the
    // script; `answer` is copied, because callers pass temporaries.
    return [&seen, answer](QDialog& dialog) {
        // A cast to a reference throws when another kind of dialog is open, so a step that meets
        // the wrong dialog cannot read from it by mistake.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // Folder, filters and selection are read before anything is chosen: selectFile() below can
        // change both the folder and the selection.
        seen.folder = files.directory().absolutePath();
        seen.filters = files.nameFilters();
        seen.selected = files.selectedFiles().value(0);
        if (answer.isEmpty()) {
            files.reject();
            return;
        }
        // Given a full path, selectFile() also moves the dialog to that path's folder, so an
        // answer may lie outside the folder the dialog started in.
        files.selectFile(answer);
        // accept() is protected in QFileDialog but public in QDialog. The call therefore goes
        // through the base reference and still reaches the file dialog's own version.
        dialog.accept();
    };
}

// A new QSettings at each call reads what the program has stored by then. A missing key gives an
// empty string, which matches none of the folders the tests expect.
QString lastFolderInProfile() {
    return QSettings().value(QStringLiteral("1.0/Last Folder")).toString();
}

}  // namespace

// Drives the commands that open file dialogs while a ModalScript answers those dialogs. A typical
// test makes folders, writes the last folder to the profile, sets up the script, triggers a
// command and then compares what the dialog showed with what is on disk and in the profile. The
// script has to exist before the command starts, because the dialogs are answered while the
// command is still running. finished() then shows that the expected dialogs did open.
class FileDialogsGuiTest : public QObject {
    Q_OBJECT

public:
    FileDialogsGuiTest(TestHome& home, CPlaxonApp& app) : home_(home), app_(app) {}

private slots:
    void init();
    // QtTest calls this after each test function and each data row, passed or failed, so the next
    // one starts a program of its own.
    void cleanup() { app_.exitInstance(); }

    void openOffersDesignsAndStartsInTheFolderUsedLast();
    void saveAsOffersTheTitleAndRemembersTheFolder();
    void savedUnderTheOfferedTitleTheDocumentIsSaved();
    // QtTest pairs this slot with the one of the same name without _data and runs that one once
    // for each row.
    void typedNamesAreTakenAsTheyStand_data();
    void typedNamesAreTakenAsTheyStand();
    void browseOffersPicturesAndRemembersTheFolder();
    void openingWhatCannotBeReadSaysWhy_data();
    void openingWhatCannotBeReadSaysWhy();

private:
    // `action` is the object name of a QAction below the main frame, not its menu text.
    void trigger(const char* action) const {
        app_.mainFrame()->findChild<QAction*>(QLatin1String(action))->trigger();
    }
    // Makes the folder when it is not there yet and returns its path. Calling it again with the
    // same name is harmless and gives the same path.
    QString folder(const char* name) const {
        QDir(folders_.path()).mkpath(QLatin1String(name));
        return QDir(folders_.path()).filePath(QLatin1String(name));
    }

    // Both are borrowed from the code that builds the test object and must outlive it.
    TestHome& home_;
    CPlaxonApp& app_;
    // Lives as long as the test object, so folders and files of one test are still there in the
    // next. The two tests that save into "shop" use different file names for that reason.
    QTemporaryDir folders_;
};

void FileDialogsGuiTest::init() {
    startProgram(home_, app_);
    // Set after the start, so that it replaces the chooser in place by then and the commands open
    // real file dialogs for the script to answer.
    app_.setFileChooser(std::make_unique<DialogFileChooser>());
}

void FileDialogsGuiTest::openOffersDesignsAndStartsInTheFolderUsedLast() {
    // A folder that is gone is no place to start: the home folder is.
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), folder("gone"));
    // folder() makes the folder once more before it is deleted; the profile is left with a path
    // that leads nowhere.
    QDir(folder("gone")).removeRecursively();
    DialogSeen first;
    DialogSeen second;
    {
        // The empty answer cancels the dialog. The braces end this script before the second one is
        // made, so just one script answers dialogs at a time.
        const ModalScript script({fileDialogStep(first, {})});
        trigger("actionOpen");
        QVERIFY(script.finished());
    }
    QCOMPARE(first.folder, QDir::homePath());
    // One filter for designs and one for all files. The upper-case pattern is looked for
    // separately, since a dialog that minds case would hide PAGE.HTM behind *.htm.
    QCOMPARE(first.filters.size(), 2);
    for (const char* pattern : {"*.plaxon", "*.htm", "*.html", "*.HTM"})
        QVERIFY2(first.filters.front().contains(QLatin1String(pattern)), qPrintable(pattern));
    QCOMPARE(first.filters.back(), QStringLiteral("All files (*)"));

    const QString designs = folder("designs");
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), designs);
    {
        const ModalScript script({fileDialogStep(second, {})});
        trigger("actionOpen");
        QVERIFY(script.finished());
    }
    QCOMPARE(second.folder, designs);
    // Both dialogs were cancelled, so the document from the start is still the only one.
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{1});
}

void FileDialogsGuiTest::saveAsOffersTheTitleAndRemembersTheFolder() {
    const QString shop = folder("shop");
    // The starting folder and the target differ, so remembering the wrong one of the two would
    // show in the profile.
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), folder("start"));
    DialogSeen save;
    DialogSeen open;
    {
        const ModalScript script(
            {fileDialogStep(save, QDir(shop).filePath(QStringLiteral("window")))});
        trigger("actionSaveAs");
        QVERIFY(script.finished());
    }
    QCOMPARE(save.folder, folder("start"));
    // The offer is the title without an extension, placed in the starting folder.
    QCOMPARE(save.selected, QDir(folder("start")).filePath(QStringLiteral("Untitled1")));
    // The name was given as "window"; the command adds the extension.
    QVERIFY(QFile::exists(QDir(shop).filePath(QStringLiteral("window.htm"))));
    QCOMPARE(lastFolderInProfile(), shop);

    // Open and a second Save As start where the save went; a cancel changes nothing.
    {
        // Steps are used in the order the dialogs open: the first answers Open, the second Save
        // As.
        const ModalScript script({fileDialogStep(open, {}), fileDialogStep(save, {})});
        trigger("actionOpen");
        trigger("actionSaveAs");
        QVERIFY(script.finished());
    }
    QCOMPARE(open.folder, shop);
    QCOMPARE(save.folder, shop);
    // The title has followed the saved file, so the offer is now "window" and no longer
    // "Untitled1".
    QCOMPARE(save.selected, QDir(shop).filePath(QStringLiteral("window")));
    QCOMPARE(lastFolderInProfile(), shop);
}

// The chosen name equals the title the document already has, so the title alone cannot tell a
// saved document from a new one. Save must still know that it has a place to write to.
void FileDialogsGuiTest::savedUnderTheOfferedTitleTheDocumentIsSaved() {
    const QString shop = folder("shop");
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), shop);
    DialogSeen save;
    {
        const ModalScript script(
            {fileDialogStep(save, QDir(shop).filePath(QStringLiteral("Untitled1")))});
        trigger("actionSaveAs");
        QVERIFY(script.finished());
    }
    const QString page = QDir(shop).filePath(QStringLiteral("Untitled1.htm"));
    // With the page gone, finding it again after Save proves that Save wrote it.
    QVERIFY(QFile::remove(page));

    // Save writes to the same place without asking, and the clipboard names the saved files.
    const ModalScript none({});
    trigger("actionSave");
    // The empty script expects no dialog; the names of those that opened anyway go into the
    // failure text.
    QVERIFY2(none.opened.isEmpty(), qPrintable(none.opened.join(u',')));
    QVERIFY(QFile::exists(page));
    trigger("actionCopyAnimationFile");
    const QList<QUrl> copied = QApplication::clipboard()->mimeData()->urls();
    // Checked before front() is used, which needs a list that is not empty.
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied.front().toLocalFile(), QDir(shop).filePath(QStringLiteral("Untitled1.gif")));
}

void FileDialogsGuiTest::typedNamesAreTakenAsTheyStand_data() {
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("name");
    // %20 and # would change if the name were handled as a URL on its way. Quotation marks are
    // special to Qt's file dialog, which reads them as marks around several names.
    QTest::newRow("full path, quote") << true << QStringLiteral("a b&c\"d<e>#f%20'g");
    QTest::newRow("name only, quote") << false << QStringLiteral("say \"hi\"");
    QTest::newRow("name only, plain") << false << QStringLiteral("plain & simple");
}

void FileDialogsGuiTest::typedNamesAreTakenAsTheyStand() {
    QFETCH(bool, absolute);
    QFETCH(QString, name);
    const QString odd = folder("odd");
    // The dialog starts in another folder; a full path typed must not land there.
    QSettings().setValue(QStringLiteral("1.0/Last Folder"), absolute ? folder("before") : odd);
    // A full path has to win over the starting folder, a bare name has to land in it. In both
    // cases the files belong in "odd".
    const QString typed = absolute ? QDir(odd).filePath(name) : name;
    // The text is put into the name field itself, not passed to selectFile(), so it takes the way
    // of typed input.
    const ModalScript script({[typed](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(field != nullptr);
        field->setText(typed);
        dialog.accept();
    }});
    trigger("actionSaveAs");
    QVERIFY(script.finished());
    // One save writes three files side by side, each with its extension added to the whole typed
    // name.
    for (const char* extension : {".htm", ".gif", ".plaxon"}) {
        const QString file = QDir(odd).filePath(name + QLatin1String(extension));
        QVERIFY2(QFile::exists(file), qPrintable(file));
    }
    // For the rows with a bare name, folder() makes "before" only now, and the list is empty as
    // well.
    QCOMPARE(QDir(folder("before")).entryList(QDir::Files), QStringList());
    QCOMPARE(lastFolderInProfile(), odd);
}

void FileDialogsGuiTest::browseOffersPicturesAndRemembersTheFolder() {
    const QString pictures = folder("pictures");
    const QString picture = QDir(pictures).filePath(QStringLiteral("sky.ppm"));
    // The width of 30 pixels comes back in the animation dialog's width field at the end.
    QVERIFY(writePpm(Canvas(30, 20, makeRgb(10, 20, 200)), picture.toStdString()));
    TableWorkspace& workspace = *app_.mainFrame()->documents().front()->workspace();
    const ModalStep chooseDynamicPicture = [](QDialog& chooser) {
        // Chosen by position: rows count from 0, so this is the fifth entry, and a new entry above
        // it would shift the choice.
        chooser.findChild<QListWidget*>(QStringLiteral("typeList"))->setCurrentRow(4);
        chooser.findChild<QPushButton*>(QStringLiteral("nextButton"))->click();
    };
    DialogSeen seen;
    // The type chooser opens within animateTable(), the file dialog only at the click on the
    // browse button.
    const ModalScript script({chooseDynamicPicture, fileDialogStep(seen, picture)});
    workspace.animateTable();
    // animateTable() has returned while the animation dialog is still open, so the test can click
    // in it directly.
    QDialog* dialog = workspace.activeAnimationDialog();
    QVERIFY(dialog != nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("browseButton"))->click();
    QVERIFY(script.finished());

    // This test writes no last folder beforehand, so the home folder is the expected start.
    QCOMPARE(seen.folder, QDir::homePath());
    QCOMPARE(seen.filters.size(), 2);
    for (const char* pattern :
         {"*.png", "*.jpg", "*.JPG", "*.jpeg", "*.gif", "*.webp", "*.bmp", "*.ppm", "*.pgm"})
        QVERIFY2(seen.filters.front().contains(QLatin1String(pattern)), qPrintable(pattern));
    QCOMPARE(seen.filters.back(), QStringLiteral("All files (*)"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), picture);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("widthEdit"))->text(),
             QStringLiteral("30"));
    QCOMPARE(lastFolderInProfile(), pictures);
}

void FileDialogsGuiTest::openingWhatCannotBeReadSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("gone.htm")
                             << QStringLiteral("No such file or directory");
    QTest::newRow("folder") << QStringLiteral("pages") << QStringLiteral("it is a folder");
}

void FileDialogsGuiTest::openingWhatCannotBeReadSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Called for its effect alone: it makes the folder that the "folder" row tries to open.
    folder("pages");
    const QString path = QDir(folders_.path()).filePath(name);
    QString told;
    const ModalScript script({[&told](QDialog& box) {
        told = dynamic_cast<QMessageBox&>(box).text();
        box.accept();
    }});
    QVERIFY(app_.mainFrame()->openDocument(path) == nullptr);
    QVERIFY(script.finished());
    // The message has the form "Cannot open <path>: <reason>", with the path as it was passed in.
    QVERIFY2(told.startsWith(QStringLiteral("Cannot open ") + path + QStringLiteral(": ")),
             qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));
    // A failed open adds no document; the one from the start remains.
    QCOMPARE(app_.mainFrame()->documents().size(), std::size_t{1});
}

}  // namespace plaxon::test

PLAXON_DESKTOP_TEST_MAIN(plaxon::test::FileDialogsGuiTest)
#include "FileDialogsGuiTest.moc"
