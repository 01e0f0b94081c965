#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string_view>

#include "core/base/MemoryReuse.h"
#include "core/files/StandardStreams.h"
#include "gui/app/CPlaxonApp.h"
#include "gui/app/ProgramInfo.h"
#include "gui/app/QuitSignals.h"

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

// The toolkit's own options, without their leading dashes: those that take the next argument
// (or "=value") and those that stand alone.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "qwindowicon",
                                                    "qwindowtitle",
                                                    "session",
                                                    "display",
                                                    "geometry",
                                                    "title",
                                                    "icon",
                                                    "name",
                                                    "style",
                                                    "stylesheet",
                                                    "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb",
                                         "dograb",  "sync",        "testability"};

// The first option neither the program nor the toolkit knows, or empty. It is found before the
// window system starts, which without a display would end the program before saying why.
std::string_view unknownOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break;
        if (argument.size() < 2 || argument[0] != '-')
            continue;
        std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        const bool hasValue = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        if (std::find(std::begin(kQtFlags), std::end(kQtFlags), name) != std::end(kQtFlags))
            continue;
        if (std::find(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue), name) ==
            std::end(kQtOptionsWithValue))
            return argument;
        if (!hasValue)
            ++i;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    plaxon::openMissingStandardStreams();
    if (const auto status = plaxon::answerProgramInfo(argc, argv, std::cout)) {
        // Help or version that did not reach its reader is a failure, not an answer.
        if (std::cout.flush())
            return *status;
        std::cerr << "plaxon: cannot write the output\n";
        return 1;
    }
    if (const std::string_view option = unknownOption(argc, argv); !option.empty()) {
        std::cerr << "plaxon: unknown option '" << option
                  << "'\nTry 'plaxon --help' for the options.\n";
        return 1;
    }
    plaxon::keepFreedMemoryForReuse();
    preferX11();
    allowBrowserAsRoot();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    plaxon::CPlaxonApp app(argc, argv);
    const plaxon::QuitSignals quitSignals({SIGTERM, SIGINT, SIGHUP});
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!app.initInstance(arguments))
        return 1;
    const int result = QApplication::exec();
    app.exitInstance();
    if (const int signal = quitSignals.received(); signal != 0) {
        // Ended by the signal as far as the caller can tell, now that nothing is left behind.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return result;
}
