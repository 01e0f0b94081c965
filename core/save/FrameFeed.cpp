#include "core/save/FrameFeed.h"

#include "core/save/KeepMap.h"

namespace plaxon {

FrameFeed::FrameFeed(const std::string& path, const AnimationPlan& plan, FrameSource& frames,
                     const Image* mask, const SaveOptions& options, int frameCount, int delay)
    : path_(path),
      plan_(plan),
      frames_(frames),
      options_(options),
      frameCount_(frameCount),
      delay_(delay),
      cut_(mask != nullptr),
      keep_(mask != nullptr ? keepMap(*mask, plan.width, plan.height)
                            : std::vector<std::uint8_t>{}),
      canvas_(plan.width, plan.height, kBlack) {}

Status FrameFeed::goOn() const {
    if (options_.progress && !options_.progress(done_, total_)) {
        return stoppedError();
    }
    return {};
}

Status FrameFeed::start(int total) {
    total_ = total;
    return goOn();
}

Status FrameFeed::advance() {
    ++done_;
    return goOn();
}

// Each pass starts from a black canvas, so the frames come out the same every time.
const Canvas& FrameFeed::draw(int index) {
    if (index == 0) {
        canvas_.fill(kBlack);
    }
    if (plan_.fill) {
        canvas_.fill(*plan_.fill);
    }
    frames_.drawFrame(canvas_, index);
    return canvas_;
}

void FrameFeed::observe(int index) {
    if (observerWaitsFor(index)) {
        options_.frameObserver(canvas_, index);
        ++observed_;
    }
}

bool FrameFeed::observerWaitsFor(int index) const {
    return options_.frameObserver && index == observed_;
}

}  // namespace plaxon
