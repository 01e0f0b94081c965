#include "core/save/EncodingThread.h"

#include <new>

#include "core/gif/GifWriter.h"

namespace plaxon {

EncodingThread::EncodingThread(GifWriter& writer, int delay, bool cutAway)
    : writer_(writer), delay_(delay), cutAway_(cutAway), thread_([this] { run(); }) {}

EncodingThread::~EncodingThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        dropping_ = true;
    }
    stop();
}

void EncodingThread::stop() {
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

FrameUpdate* EncodingThread::nextFrame() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return dropping_ || submitted_ - written_ < 2; });
    if (dropping_) {
        return nullptr;
    }
    // The thread only reads buffer written_ % 2 while written_ < submitted_, never this one.
    return &buffers_[static_cast<std::size_t>(submitted_ % 2)];
}

void EncodingThread::submit() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++submitted_;
    }
    changed_.notify_all();
}

Status EncodingThread::finish() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finishing_ = true;
    }
    stop();
    return failure_;  // the thread has ended: nothing else touches it
}

// Memory running out here must not escape the thread (that would end the program): it ends
// the save with a reason, and the caller's unwinding removes the unfinished file.
Status EncodingThread::writeFrame(const FrameUpdate& frame) {
    try {
        return writer_.writeFrame(frame, delay_, cutAway_);
    } catch (const std::bad_alloc&) {
        return memoryError("Not enough memory to write the animation");
    }
}

void EncodingThread::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return dropping_ || finishing_ || written_ < submitted_; });
        if (dropping_ || written_ == submitted_) {
            return;
        }
        const FrameUpdate& frame = buffers_[static_cast<std::size_t>(written_ % 2)];
        lock.unlock();
        Status written = writeFrame(frame);
        lock.lock();
        ++written_;
        if (!written) {
            failure_ = std::move(written);
            dropping_ = true;
        }
        changed_.notify_all();
    }
}

}  // namespace plaxon
