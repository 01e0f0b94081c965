#pragma once

#include <QObject>
#include <array>

class QLabel;
class QStatusBar;

namespace plaxon {

// The CAP, NUM and SCRL panes of the status bar. They appear only where the window system
// reports the keyboard's lock states (X11), and follow them on every key press.
class LockIndicators : public QObject {
    Q_OBJECT

public:
    LockIndicators(QStatusBar& statusBar, QObject* parent);

    // Whether this platform reports the lock states.
    static bool available();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    std::array<QLabel*, 3> panes_{};
};

}  // namespace plaxon
