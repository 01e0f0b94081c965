#include "gui/app/ProgramInfo.h"

#include <string_view>

#include "core/base/ProgramVersion.h"

namespace plaxon {

namespace {

constexpr std::string_view kHelp =
    R"(Usage: plaxon [OPTION]... [FILE]...

Makes animated backgrounds for HTML tables: describe a table, pick one of five animations,
tune it while a live preview shows the page, optionally limit it to a cell pattern, and save
the page, its animated GIF and the design they were made from. plaxon-cli writes the same files
from the command line.

Each FILE opens in a window of its own: a design (.plaxon) or a page saved by Plaxon (then the
design beside it). Without a FILE a new, untitled table opens. A FILE that cannot be opened
ends the start-up with a message and exit status 1.

Options:
  -h, --help                  Print this help and exit
  --version                   Print the version and exit

Qt options (the toolkit's own; the most useful):
  -platform NAME              The window system plugin: xcb (X11, the default on a desktop),
                              wayland or offscreen (no display)
  -display DISPLAY            The X display to open
  -style STYLE                The widget style, such as Fusion
  -reverse                    Lay the windows out right to left

Environment:
  QT_QPA_PLATFORM             The window system plugin, as -platform
  QTWEBENGINE_DISABLE_SANDBOX
                              Set to 1 to run the preview's browser without its sandbox
                              (taken by itself when running as root)

Exit status:
  0                           The program was closed
  1                           The program could not start: no display, or a FILE that could
                              not be opened
)";

}  // namespace

std::optional<int> answerProgramInfo(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help") {
            out << kHelp;
            return 0;
        }
        if (argument == "--version") {
            out << "plaxon " << programVersion() << "\n";
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace plaxon
