#include "gui/anim/ExpectedSizeLabel.h"

#include <chrono>

#include "core/anim/GeneratorBase.h"
#include "core/base/Motion.h"
#include "core/save/SizeEstimate.h"

namespace plaxon {

namespace {

constexpr int kPauseMs = 400;
constexpr int kPollMs = 50;

}  // namespace

ExpectedSizeLabel::ExpectedSizeLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("expectedSizeLabel"));
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &ExpectedSizeLabel::start);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ExpectedSizeLabel::collect);
}

ExpectedSizeLabel::~ExpectedSizeLabel() {
    // A picture being decoded stops at once; the few frames drawn after it end soon.
    stopping_ = true;
    if (running_.valid())
        running_.wait();
}

void ExpectedSizeLabel::request(const GeneratorBase& generator) {
    setToolTip(generator.output().motion == Motion::Css
                   ? QStringLiteral("What the picture the page moves will take; the frames it "
                                    "moves through add nothing to it")
                   : QStringLiteral("What the animation file will take, estimated from its first "
                                    "frames"));
    pending_ = generator.clone();
    pause_.start();
}

void ExpectedSizeLabel::start() {
    if (!pending_ || running_.valid())
        return;
    std::shared_ptr<GeneratorBase> copy(std::move(pending_));
    running_ = std::async(std::launch::async, [copy, this] {
        return estimateAnimationSize(*copy, [this] { return !stopping_; });
    });
    poll_.start();
}

void ExpectedSizeLabel::collect() {
    if (running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    poll_.stop();
    const Result<std::int64_t> bytes = running_.get();
    // A picture that does not load, say, leaves nothing to expect; the save will tell why.
    setText(bytes ? QStringLiteral("Expected size: about %1")
                        .arg(QString::fromStdString(byteSizeText(bytes.value())))
                  : QString());
    emit shown();
    if (pending_)
        start();
}

}  // namespace plaxon
