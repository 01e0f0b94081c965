#include "cli/TerminalProgress.h"

#include <algorithm>

namespace plaxon {

namespace {

std::string duration(std::chrono::seconds time) {
    const auto seconds = time.count();
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    const auto minutes = seconds / 60;
    const auto rest = seconds % 60;
    return std::to_string(minutes) + " min " + (rest < 10 ? "0" : "") + std::to_string(rest) + " s";
}

}  // namespace

std::string progressLine(int done, int total, std::chrono::milliseconds elapsed) {
    const int safeTotal = std::max(total, 1);
    const int safeDone = std::clamp(done, 0, safeTotal);
    const auto percent = static_cast<long long>(safeDone) * 100 / safeTotal;
    std::string line = "Saving: " + std::to_string(safeDone) + "/" + std::to_string(safeTotal) +
                       " frames (" + std::to_string(percent) + "%)";
    if (safeDone > 0 && safeDone < safeTotal) {
        // The frames so far foretell the rest; the first ones of a pass are no slower.
        const auto left = elapsed * (safeTotal - safeDone) / safeDone;
        line += ", about " + duration(std::chrono::ceil<std::chrono::seconds>(left)) + " left";
    }
    return line;
}

TerminalProgress::TerminalProgress(std::ostream& terminal, Now now)
    : terminal_(terminal), now_(std::move(now)), start_(now_()) {}

TerminalProgress::~TerminalProgress() {
    finish();
}

void TerminalProgress::update(int done, int total) {
    const Clock::time_point now = now_();
    if (now - start_ < kShowAfter)
        return;
    const bool last = done >= total;
    if (shown_ && !last && now - lastDrawn_ < kRedrawEvery)
        return;
    const std::string line = progressLine(
        done, total, std::chrono::duration_cast<std::chrono::milliseconds>(now - start_));
    // Spaces wipe out the end of a longer line drawn before.
    const std::size_t width = std::max(line.size(), shownWidth_);
    terminal_ << '\r' << line << std::string(width - line.size(), ' ') << std::flush;
    shownWidth_ = width;
    lastDrawn_ = now;
    shown_ = true;
}

void TerminalProgress::finish() {
    if (!shown_)
        return;
    terminal_ << '\n' << std::flush;
    shown_ = false;
    shownWidth_ = 0;
}

}  // namespace plaxon
