#pragma once

#include <QLabel>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>

#include "core/base/Status.h"

namespace plaxon {

class GeneratorBase;

// "Expected size: about 8.7 kB": what the animation's file will take (with CSS motion the one
// picture the page moves), estimated from its first frames on a copy of the generator, away from
// the window's thread so that typing never waits for it. A change restarts a short pause; an
// estimate still running is let finish and then made again for the latest settings.
class ExpectedSizeLabel : public QLabel {
    Q_OBJECT

public:
    explicit ExpectedSizeLabel(QWidget* parent);
    ~ExpectedSizeLabel() override;
    ExpectedSizeLabel(const ExpectedSizeLabel&) = delete;
    ExpectedSizeLabel& operator=(const ExpectedSizeLabel&) = delete;

    // Estimates what `generator` saves now, after the pause.
    void request(const GeneratorBase& generator);
    // Whether no estimate is waiting or running.
    bool settled() const { return !pending_ && !running_.valid(); }

signals:
    void shown();

private:
    void start();
    void collect();

    QTimer pause_;
    QTimer poll_;
    std::unique_ptr<GeneratorBase> pending_;  // the settings still to estimate
    std::future<Result<std::int64_t>> running_;
    std::atomic<bool> stopping_{false};
};

}  // namespace plaxon
