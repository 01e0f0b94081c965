#include "gui/app/KeyboardLocks.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

// Last: the X11 headers define macros (KeyPress, Status, None) that clash with Qt's names.
#include <X11/XKBlib.h>

namespace plaxon {

namespace {

bool indicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    Bool on = False;
    XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr);
    return on != False;
}

}  // namespace

std::optional<LockStates> queryLockStates() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    return LockStates{indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock"),
                      indicatorOn(display, "Scroll Lock")};
}

}  // namespace plaxon
