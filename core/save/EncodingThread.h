#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/base/Status.h"
#include "core/gif/FrameChanges.h"

namespace plaxon {

class GifWriter;

// Encodes frame updates into a GifWriter on a second thread while the caller draws and maps
// the next ones. Two updates take turns, so memory stays the same whatever the frame count.
// Destroying it before finish() drops the frames still queued.
class EncodingThread {
public:
    EncodingThread(GifWriter& writer, int delay, bool cutAway);
    ~EncodingThread();
    EncodingThread(const EncodingThread&) = delete;
    EncodingThread& operator=(const EncodingThread&) = delete;

    // The update for the next frame to fill, once the thread is done with it; null after a
    // frame failed to be written (finish() says why).
    FrameUpdate* nextFrame();
    // Queues the update filled from nextFrame().
    void submit();
    // Waits until every queued frame is written and stops the thread; the first failure.
    Status finish();

private:
    void run();
    void stop();
    Status writeFrame(const FrameUpdate& frame);

    GifWriter& writer_;
    int delay_;
    bool cutAway_;
    std::array<FrameUpdate, 2> buffers_;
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
