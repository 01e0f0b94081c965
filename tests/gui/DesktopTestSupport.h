#pragma once

// What the desktop program's window tests share: a home of their own (profile, working folder
// and program data in a temporary folder), the program object, and a file chooser that answers
// without dialogs.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <memory>
#include <string>

#include "gui/app/CMainFrame.h"
#include "gui/app/CPlaxonApp.h"
#include "gui/app/FileChooser.h"

namespace plaxon::test {

// A home folder of the tests' own, set before the program starts: its profile, runtime and
// data folders, and a program directory holding a stand-in default animation and the help.
class TestHome {
public:
    TestHome() {
        const QString root = dir_.path();
        for (const char* sub : {"config", "runtime", "cache", "data", "program/images"}) {
            QDir(root).mkpath(QLatin1String(sub));
        }
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
        qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
        qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
        QFile gif(programDirectory() + QStringLiteral("images/default.gif"));
        if (gif.open(QIODevice::WriteOnly))
            gif.write(kDefaultAnimation);
        QFile::copy(QStringLiteral(PLAXON_SOURCE_DIR "/resources/help/Plaxon.html"),
                    programDirectory() + QStringLiteral("Plaxon.html"));
    }

    QString path() const { return dir_.path(); }
    QString programDirectory() const { return dir_.path() + QStringLiteral("/program/"); }
    QString runtimeDirectory() const { return dir_.path() + QStringLiteral("/runtime/"); }

    // A fresh profile naming the test program directory, plus the given values of "1.0".
    void resetProfile(const QVariantMap& values = {}) const {
        QSettings settings;
        settings.clear();
        settings.beginGroup(QStringLiteral("1.0"));
        settings.setValue(QStringLiteral("directory"), programDirectory());
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // The bytes of the stand-in default animation.
    static constexpr const char* kDefaultAnimation = "GIF89a default animation";

private:
    QTemporaryDir dir_;
};

// Answers the file questions as a test arranges, and remembers what was asked.
class ScriptedChooser : public FileChooser {
public:
    QString openFileName(QWidget* /*parent*/) override {
        ++openAsked;
        return openAnswer;
    }
    QString saveFileName(QWidget* /*parent*/, const QString& suggestedName) override {
        ++saveAsked;
        saveSuggested = suggestedName;
        return saveAnswer;
    }
    bool confirmReplace(QWidget* /*parent*/, const QStringList& existing) override {
        ++replaceAsked;
        replaceAskedAbout = existing;
        return replaceAnswer;
    }
    SaveChoice askSaveChanges(QWidget* /*parent*/, const QString& title) override {
        ++saveChangesAsked;
        saveChangesAskedAbout = title;
        return saveChangesAnswer;
    }

    QString openAnswer;
    QString saveAnswer;
    bool replaceAnswer = true;
    // Tests that close modified documents without caring drop the changes.
    SaveChoice saveChangesAnswer = SaveChoice::Discard;
    int openAsked = 0;
    int saveAsked = 0;
    QString saveSuggested;
    int replaceAsked = 0;
    QStringList replaceAskedAbout;
    int saveChangesAsked = 0;
    QString saveChangesAskedAbout;
};

// Answers every message box that appears while it lives with its default button, keeping
// their texts.
class MessageCloser {
public:
    MessageCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->close();
            }
        });
        timer_.start(10);
    }

    QStringList texts;

private:
    QTimer timer_;
};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Starts the program on a fresh profile (with `values` in "1.0") and a scripted chooser, which
// it returns; the program owns it.
inline ScriptedChooser& startProgram(const TestHome& home, CPlaxonApp& app,
                                     const QVariantMap& values = {},
                                     const QStringList& arguments = {}) {
    home.resetProfile(values);
    auto owned = std::make_unique<ScriptedChooser>();
    ScriptedChooser& chooser = *owned;
    app.setFileChooser(std::move(owned));
    if (!app.initInstance(arguments))
        qFatal("The program did not start");
    return chooser;
}

}  // namespace plaxon::test

// A test main that runs `TestClass` (constructed with the home and the program) inside the
// program object, on a profile and working folder of its own.
#define PLAXON_DESKTOP_TEST_MAIN(TestClass)                         \
    int main(int argc, char** argv) {                               \
        plaxon::test::TestHome home;                                \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); \
        plaxon::CPlaxonApp app(argc, argv);                         \
        TestClass tests(home, app);                                 \
        return QTest::qExec(&tests, argc, argv);                    \
    }
