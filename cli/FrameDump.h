#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/save/SaveOptions.h"

namespace plaxon {

// A dump beyond this many bytes is refused whatever room its folder has.
inline constexpr std::int64_t kMaxFrameDumpBytes = std::int64_t{4} << 30;

// The bytes of `frames` PPM frames of width x height.
std::int64_t frameDumpBytes(std::int64_t width, std::int64_t height, std::int64_t frames);

// Whether the frames of `plan` fit into `folder`: within kMaxFrameDumpBytes and the folder's
// free space. The message gives the dump's size.
Status checkFrameDumpRoom(const std::string& folder, const AnimationPlan& plan);

// Writes every frame a save shows it to a folder as frame-NNNNN.ppm, for comparing our GIFs
// with other encoders on the same true-colour frames. A frame is only ever a new file: an
// existing file or a link of that name is left alone and stops the dump. Remembers the first
// failure.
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
