#pragma once

#include <optional>

namespace plaxon {

struct LockStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The keyboard's lock states where the window system reports them (X11); nothing elsewhere.
std::optional<LockStates> queryLockStates();

}  // namespace plaxon
