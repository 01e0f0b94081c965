#include "core/anim/stripes/RotatingStripesFrames.h"

#include <algorithm>

namespace plaxon {

namespace {

constexpr int kLineWidth = 2;
// Lines drawn past a full turn, so that the last wedge meets the first without a gap.
constexpr int kTurnOverlap = 5;

}  // namespace

RotatingStripesFrames::RotatingStripesFrames(const StripePattern& pattern, int width, int height,
                                             int speed)
    : rim_(width, height),
      layout_(RotatingStripesLayout::compute(pattern, rim_.turnSteps())),
      timing_(StripeTiming::compute(speed, layout_.frameSpan, layout_.frameSpan)),
      plainCycle_(layout_.cycleBands(pattern, false)),
      extraLineCycle_(layout_.cycleBands(pattern, true)) {}

Point RotatingStripesFrames::rimPoint(long long i) {
    if (path_.empty())
        path_.push_back(rim_.start());
    while (static_cast<long long>(path_.size()) <= i)
        path_.push_back(rim_.next(path_.back()));
    return path_[static_cast<std::size_t>(i)];
}

template <class Line>
void RotatingStripesFrames::forEachLine(Line&& line) const {
    const int lineCount = rim_.turnSteps() + kTurnOverlap;
    ExtraLineSpacer spacer(layout_.spreadRatio);
    int drawn = 0;
    do {
        const auto& bands = spacer.next() ? extraLineCycle_ : plainCycle_;
        for (const StripeBand& band : bands) {
            for (int j = 1; j <= band.lines; ++j) {
                // A cycle longer than the turn is cut where the turn ends.
                if (layout_.cutsCycle() && drawn >= lineCount)
                    return;
                line(band.lineColor(j));
                ++drawn;
            }
        }
    } while (drawn < lineCount);
}

void RotatingStripesFrames::drawFrame(Canvas& canvas, int index) {
    long long step = static_cast<long long>(index) * timing_.step;
    const Point centre = rim_.centre();
    forEachLine([&](Rgb color) {
        const Point point = rimPoint(++step);
        canvas.setPen(color, kLineWidth);
        canvas.drawLine(centre, {centre.x + point.x, centre.y + point.y});
    });
}

// The rim lies outside the frame and every step gets a line, so the lines cover the frame and
// each frame shows the colours of the lines: the same lines, turned, in every frame.
std::vector<Rgb> RotatingStripesFrames::shownColors() const {
    std::vector<Rgb> colors;
    forEachLine([&](Rgb color) { colors.push_back(color); });
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    return colors;
}

}  // namespace plaxon
