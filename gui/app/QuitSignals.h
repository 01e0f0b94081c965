#pragma once

#include <QObject>
#include <initializer_list>
#include <memory>

class QSocketNotifier;

namespace plaxon {

// Turns a signal that asks the program to end (SIGTERM, SIGINT, SIGHUP) into the end of its
// event loop, so that it ends as after Quit and removes its working folder. The handler only
// writes the signal's number into a pipe; the loop reads it. One instance per program.
class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(std::initializer_list<int> endingSignals);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that ended the event loop, or 0.
    int received() const { return received_; }

private:
    void readSignal();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

}  // namespace plaxon
