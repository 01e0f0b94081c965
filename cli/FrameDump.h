#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
// with other encoders on the same true-colour frames. The frames are written into a fresh
// hidden folder inside it and moved in by place() once all are written, each only ever as a new
// name: an existing file or link of that name is left alone and fails the dump. A dump that
// fails or is never placed leaves nothing behind. Remembers the first failure.
class FrameDumper {
public:
    explicit FrameDumper(std::string folder);
    ~FrameDumper();
    FrameDumper(const FrameDumper&) = delete;
    FrameDumper& operator=(const FrameDumper&) = delete;

    // The observer to hand to the save; it shares this dumper's record of failures.
    FrameObserver observer() const;

    Status status() const { return state_->status; }

    // Moves the frames written into the folder; should one not go in, those moved are removed
    // again and the error names that frame.
    Status place();

private:
    struct State {
        std::string folder;
        std::string staging;  // the hidden folder the frames are written to, once made
        std::vector<std::string> names;
        Status status;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace plaxon
