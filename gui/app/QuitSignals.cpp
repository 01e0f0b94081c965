#include "gui/app/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace plaxon {

namespace {

// The pipe's write end, for the handler: a handler can reach nothing else.
int signalWriter = -1;

extern "C" void writeSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalWriter, &number, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::initializer_list<int> endingSignals) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;  // without the pipe the signals keep ending the program at once
    signalWriter = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals)
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    notifier_.reset();
    if (pipe_[0] >= 0) {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
}

void QuitSignals::readSignal() {
    unsigned char number = 0;
    if (::read(pipe_[0], &number, 1) != 1 || received_ != 0)
        return;
    received_ = number;
    // Every event loop ends, a dialog's too: nobody may be there to answer it.
    QCoreApplication::exit(128 + received_);
}

}  // namespace plaxon
