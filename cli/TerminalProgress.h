#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace plaxon {

// A save's progress as one line on a terminal, redrawn in place: frames done of the total,
// the percentage and the time left. A save that ends within a moment shows nothing.
class TerminalProgress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr std::chrono::milliseconds kShowAfter{500};
    static constexpr std::chrono::milliseconds kRedrawEvery{100};

    explicit TerminalProgress(std::ostream& terminal, Now now = &Clock::now);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // `done` of `total` frames are done (a frame drawn twice counts twice).
    void update(int done, int total);
    // Ends the line shown, so that whatever follows starts on a line of its own.
    void finish();

private:
    std::ostream& terminal_;
    Now now_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    std::size_t shownWidth_ = 0;
    bool shown_ = false;
};

// The progress line for `done` of `total` frames after `elapsed`: "Saving: 120/300 frames
// (40%), about 6 s left".
std::string progressLine(int done, int total, std::chrono::milliseconds elapsed);

}  // namespace plaxon
