#pragma once

#include <memory>
#include <string>

#include "core/anim/AnimationSave.h"

namespace plaxon {

// Writes every frame a save shows it to a folder as frame-NNNNN.ppm, for comparing our GIFs
// with other encoders on the same true-colour frames. Remembers the first failure.
class FrameDumper {
public:
    explicit FrameDumper(std::string folder);

    // The observer to hand to the save; it shares this dumper's record of failures.
    FrameObserver observer() const;

    Status status() const { return *status_; }

private:
    std::string folder_;
    std::shared_ptr<Status> status_ = std::make_shared<Status>();
};

}  // namespace plaxon
