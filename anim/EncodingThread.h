#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/Status.h"

namespace plaxon {

class GifWriter;

// Encodes frames of palette indices into a GifWriter on a second thread while the caller
// draws and maps the next ones. Two frame buffers take turns, so memory stays the same
// whatever the frame count. Destroying it before finish() drops the frames still queued.
class EncodingThread {
public:
    EncodingThread(GifWriter& writer, std::size_t framePixels, int delay, int disposal,
                   std::optional<int> transparent);
    ~EncodingThread();
    EncodingThread(const EncodingThread&) = delete;
    EncodingThread& operator=(const EncodingThread&) = delete;

    // The buffer for the next frame's indices, once the thread is done with it; null after a
    // frame failed to be written (finish() says why).
    std::uint8_t* nextFrame();
    // Queues the frame written into the buffer from nextFrame().
    void submit();
    // Waits until every queued frame is written and stops the thread; the first failure.
    Status finish();

private:
    void run();
    void stop();

    GifWriter& writer_;
    int delay_;
    int disposal_;
    std::optional<int> transparent_;
    std::array<std::vector<std::uint8_t>, 2> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Frames queued and frames written; frame n goes through buffer n % 2.
    long long submitted_ = 0;
    long long written_ = 0;
    bool finishing_ = false;  // stop once the queue is empty
    bool dropping_ = false;   // stop now (destroyed early, or a write failed)
    Status failure_;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace plaxon
