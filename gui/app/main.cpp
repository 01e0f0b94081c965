#include <unistd.h>

#include <iostream>

#include "core/base/MemoryReuse.h"
#include "gui/app/CPlaxonApp.h"
#include "gui/app/ProgramInfo.h"

namespace {

// The windows are placed where the program puts them, which Wayland does not allow; where the
// user has chosen no platform, X11 (XWayland on a Wayland desktop) is taken.
void preferX11() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The browser engine refuses to start its sandbox as root.
void allowBrowserAsRoot() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = plaxon::answerProgramInfo(argc, argv, std::cout))
        return *status;
    plaxon::keepFreedMemoryForReuse();
    preferX11();
    allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    plaxon::CPlaxonApp app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!app.initInstance(arguments))
        return 1;
    const int result = QApplication::exec();
    app.exitInstance();
    return result;
}
