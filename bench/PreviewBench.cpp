// preview-bench: the desktop program's preview, started in this process as the window tests
// start it, against a bare web view of the same engine on the same page:
// - a keystroke in Table Width to the repainted preview (default table), and the bare view's
//   reload of the same page, interleaved;
// - resident memory of this process and its web engine processes with one and nine tables,
//   and of a bare run (this program again, with --bare) holding one and nine views;
// - processor time while idle with one table, with nine tables, one in front (the others
//   covered), and with the nine tiled;
// - a covered window raised to its preview drawn again.
// Prints one JSON object. Run it with QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1.
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "gui/app/CChildFrame.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CPlaxonApp.h"
#include "gui/app/CPlaxonView.h"
#include "gui/table/TablePro.h"
#include "tests/gui/DesktopTestSupport.h"

namespace {

constexpr int kKeystrokes = 30;
constexpr int kTables = 9;
constexpr int kSettleMs = 3000;
constexpr int kIdleMs = 5000;
constexpr int kPaintTimeoutMs = 20000;

// Resident memory and processor time of a process and all its descendants.
struct TreeUsage {
    double rssMb = 0;
    double cpuSeconds = 0;
    int processes = 0;
};

void addTree(qint64 pid, TreeUsage& usage) {
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QFile status(proc + QStringLiteral("status"));
    QFile stat(proc + QStringLiteral("stat"));
    if (!status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return;  // gone meanwhile
    ++usage.processes;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            usage.rssMb += line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    // utime and stime are the 12th and 13th fields after the name, which ends at the last ')'.
    const QByteArray statText = stat.readAll();
    const QList<QByteArray> fields = statText.mid(statText.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 12) {
        usage.cpuSeconds += (fields[11].toDouble() + fields[12].toDouble()) /
                            static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    for (const QString& task :
         QDir(proc + QStringLiteral("task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(proc + QStringLiteral("task/") + task + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                addTree(child.trimmed().toLongLong(), usage);
        }
    }
}

TreeUsage treeUsage() {
    TreeUsage usage;
    addTree(QCoreApplication::applicationPid(), usage);
    return usage;
}

// Processor time of the process tree over an idle pause, in % of one core.
double idleCpuPercent() {
    const TreeUsage before = treeUsage();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(kIdleMs);
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    return 100 * (treeUsage().cpuSeconds - before.cpuSeconds) / seconds;
}

// Tells when a view has loaded a page and drawn a frame of it: once loaded, the page is asked
// for two animation frames and names the second in its title. A callback of the second runs
// only after the first frame, which showed the loaded page, was produced.
class PaintProbe {
public:
    explicit PaintProbe(QWebEngineView& view) : page_(*view.page()) {
        QObject::connect(&page_, &QWebEnginePage::loadFinished, &context_, [this](bool ok) {
            if (!ok) {
                failed_ = true;
                emitDone();
                return;
            }
            page_.runJavaScript(
                QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                               "{ document.title = '%1'; }))")
                    .arg(marker()));
        });
        QObject::connect(&page_, &QWebEnginePage::titleChanged, &context_,
                         [this](const QString& t) {
                             if (t == marker() && !painted_) {
                                 painted_ = true;
                                 took_ = timer_.nsecsElapsed();
                                 emitDone();
                             }
                         });
    }

    // Runs `change` and waits for the page it makes to be drawn; its time in ms, or a
    // negative number when the page failed or never came.
    template <class Change>
    double time(Change&& change) {
        ++serial_;
        painted_ = failed_ = false;
        QEventLoop loop;
        done_ = [&loop] { loop.quit(); };
        QTimer::singleShot(kPaintTimeoutMs, &loop, &QEventLoop::quit);
        timer_.start();
        change();
        if (!painted_ && !failed_)
            loop.exec();
        done_ = nullptr;
        return painted_ ? static_cast<double>(took_) / 1e6 : -1;
    }

private:
    QString marker() const { return QStringLiteral("painted %1").arg(serial_); }
    void emitDone() {
        if (done_)
            done_();
    }

    QWebEnginePage& page_;
    // Ends the connections with the probe.
    QObject context_;
    int serial_ = 0;
    bool painted_ = false;
    bool failed_ = false;
    qint64 took_ = 0;
    QElapsedTimer timer_;
    std::function<void()> done_;
};

// Waits until the view shows a file's page, images and all.
bool waitLoaded(QWebEngineView& view) {
    // The answer may come after the wait gave up.
    const auto state = std::make_shared<QString>();
    return QTest::qWaitFor(
        [&] {
            view.page()->runJavaScript(
                QStringLiteral("location.protocol + document.readyState"),
                [state](const QVariant& result) { *state = result.toString(); });
            QTest::qWait(50);
            return *state == QLatin1String("file:complete");
        },
        kPaintTimeoutMs);
}

double at(std::vector<double> times, double fraction) {
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
}

std::unique_ptr<QWebEngineView> bareView(const QString& page, const QSize& size) {
    auto view = std::make_unique<QWebEngineView>();
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->resize(size);
    view->show();
    view->setUrl(QUrl::fromLocalFile(page));
    return view;
}

// The peer of the memory figures: one, then nine bare views of `page` in one shared profile.
int bareMemory(const QString& page, const QSize& size) {
    std::vector<std::unique_ptr<QWebEngineView>> views;
    QJsonObject out;
    for (int count : {1, kTables}) {
        while (static_cast<int>(views.size()) < count) {
            views.push_back(bareView(page, size));
            if (!waitLoaded(*views.back()))
                return 1;
        }
        QTest::qWait(kSettleMs);
        out[count == 1 ? QStringLiteral("oneMb") : QStringLiteral("nineMb")] = treeUsage().rssMb;
    }
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

int fail(const char* why) {
    std::fprintf(stderr, "preview-bench: %s\n", why);
    return 1;
}

plaxon::CPlaxonView& viewOf(QMdiSubWindow* window) {
    return *qobject_cast<plaxon::CChildFrame*>(window)->view();
}

int discardedPreviews(const QMdiArea& mdi) {
    int discarded = 0;
    for (QMdiSubWindow* window : mdi.subWindowList()) {
        if (viewOf(window).browser()->page()->lifecycleState() ==
            QWebEnginePage::LifecycleState::Discarded)
            ++discarded;
    }
    return discarded;
}

int benchProgram(plaxon::CPlaxonApp& app, const plaxon::test::TestHome& home) {
    // The program's own default animation, so that the previews animate as a user's do.
    plaxon::test::startProgram(
        home, app, {{QStringLiteral("directory"), QStringLiteral(PLAXON_DATA_DIR "/")}});
    plaxon::CMainFrame& frame = *app.mainFrame();
    if (!QTest::qWaitForWindowActive(&frame))
        return fail("the main window is not active");
    plaxon::CPlaxonView& view = *frame.activeView();
    QWebEngineView& preview = *view.browser();
    if (!waitLoaded(preview))
        return fail("the first preview did not load");
    QTest::qWait(kSettleMs);
    QJsonObject out;
    out[QStringLiteral("oneTableMb")] = treeUsage().rssMb;
    // What the one preview in front costs alone, against which the covered ones are counted.
    out[QStringLiteral("idleOneCpuPercent")] = idleCpuPercent();

    // Typing: a digit off the default width and back on (450, 45, 450, ...), each keystroke
    // followed by the bare view's reload of the same page.
    const QString page = QString::fromStdString(view.pagePath());
    auto bare = bareView(page, preview.size());
    if (!waitLoaded(*bare))
        return fail("the bare view did not load");
    QLineEdit& width = *view.panel()->widthEdit();
    width.setFocus();
    width.end(false);
    PaintProbe ours(preview);
    PaintProbe engine(*bare);
    std::vector<double> typed;
    std::vector<double> reloaded;
    for (int i = 0; i < kKeystrokes + 2; ++i) {
        const double keystroke =
            ours.time([&] { QTest::keyClick(&width, i % 2 == 0 ? Qt::Key_Backspace : Qt::Key_0); });
        const double reload =
            engine.time([&] { bare->triggerPageAction(QWebEnginePage::ReloadAndBypassCache); });
        if (keystroke < 0 || reload < 0)
            return fail("a preview was not repainted");
        // The first two warm up.
        if (i >= 2) {
            typed.push_back(keystroke);
            reloaded.push_back(reload);
        }
    }
    bare.reset();
    out[QStringLiteral("keystrokes")] = static_cast<int>(typed.size());
    out[QStringLiteral("medianMs")] = at(typed, 0.5);
    out[QStringLiteral("p95Ms")] = at(typed, 0.95);
    out[QStringLiteral("maxMs")] = at(typed, 1);
    out[QStringLiteral("bareMedianMs")] = at(reloaded, 0.5);
    out[QStringLiteral("bareP95Ms")] = at(reloaded, 0.95);

    // The peer's memory, in a process of its own while this one idles with one table.
    QProcess peer;
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--bare"), page, QString::number(preview.width()),
                QString::number(preview.height())});
    QEventLoop peerDone;
    QObject::connect(&peer, &QProcess::finished, &peerDone, &QEventLoop::quit);
    if (peer.state() != QProcess::NotRunning)
        peerDone.exec();
    const QJsonObject peerMemory = QJsonDocument::fromJson(peer.readAllStandardOutput()).object();
    if (peer.exitCode() != 0 || peerMemory.isEmpty())
        return fail("the bare views did not load");
    out[QStringLiteral("bareOneMb")] = peerMemory[QStringLiteral("oneMb")];
    out[QStringLiteral("bareNineMb")] = peerMemory[QStringLiteral("nineMb")];

    // Nine tables, each opened maximized over the others as New does.
    for (int i = 1; i < kTables; ++i) {
        if (frame.newDocument() == nullptr || !waitLoaded(*frame.activeView()->browser()))
            return fail("a new table's preview did not load");
    }
    QTest::qWait(kSettleMs);
    out[QStringLiteral("nineTablesMb")] = treeUsage().rssMb;
    out[QStringLiteral("discardedWhenCovered")] = discardedPreviews(*frame.mdiArea());
    out[QStringLiteral("idleCoveredCpuPercent")] = idleCpuPercent();

    // Raising each covered window in turn, to its preview loaded again and drawn.
    std::vector<double> raised;
    QMdiArea& mdi = *frame.mdiArea();
    for (QMdiSubWindow* window : mdi.subWindowList(QMdiArea::CreationOrder)) {
        if (window == mdi.currentSubWindow())
            continue;
        PaintProbe probe(*viewOf(window).browser());
        raised.push_back(probe.time([&] { mdi.setActiveSubWindow(window); }));
        if (raised.back() < 0)
            return fail("a raised window's preview was not drawn");
    }
    out[QStringLiteral("raisedMedianMs")] = at(raised, 0.5);
    out[QStringLiteral("raisedMaxMs")] = at(raised, 1);

    frame.findChild<QAction*>(QStringLiteral("actionTile"))->trigger();
    QTest::qWait(kSettleMs);
    out[QStringLiteral("discardedWhenTiled")] = discardedPreviews(*frame.mdiArea());
    out[QStringLiteral("idleTiledCpuPercent")] = idleCpuPercent();
    out[QStringLiteral("idleSeconds")] = kIdleMs / 1000;
    app.exitInstance();
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (argc == 5 && QByteArray(argv[1]) == "--bare") {
        QApplication app(argc, argv);
        return bareMemory(QString::fromLocal8Bit(argv[2]),
                          QSize(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()));
    }
    plaxon::test::TestHome home;
    plaxon::CPlaxonApp app(argc, argv);
    return benchProgram(app, home);
}
