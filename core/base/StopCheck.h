#pragma once

#include <functional>

namespace plaxon {

// Asked between the steps of a save and inside its long loops: true once the user asked to
// stop (Ctrl+C). Empty: the save is never stopped.
using StopCheck = std::function<bool()>;

// The other way round, for work that has no save around it (decoding a picture): asked often,
// it stops the work by returning false. Empty: the work is never stopped.
using KeepGoing = std::function<bool()>;

inline bool stopRequested(const StopCheck& check) {
    return check && check();
}

}  // namespace plaxon
