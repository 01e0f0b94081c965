#pragma once

#include <string>
#include <vector>

namespace plaxon {

// Removes the temporaries that saves ended by force (SIGKILL, a crash) left beside `targets`:
// regular files named ".NAME.XXXXXX" after one of them. Called only with the set's lock held,
// when no running save can own one.
void removeStaleTemporaries(const std::vector<std::string>& targets);

}  // namespace plaxon
