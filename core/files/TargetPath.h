#pragma once

#include <string>
#include <vector>

#include "core/base/Status.h"

namespace plaxon {

// Where a file written for `targetPath` goes: the target with the links of its last part
// followed, so that replacing it keeps the links. Refused (as a request) when that is a folder,
// anything else that is not a regular file (a FIFO, a device, a socket: a save never replaces
// one), a name too long or links that loop; the error names the target and the reason.
Result<std::string> resolvedTarget(const std::string& targetPath);

// The same file for every spelling of it: the resolved target with its folder's links and
// dots taken out. Empty when the folder cannot be found.
std::string targetIdentity(const std::string& resolvedPath);

// A target as asked for, and the file it leads to (resolvedTarget()).
struct TargetFile {
    std::string target;
    std::string finalPath;
};

// Refuses, as a request, a set of targets of which two lead to one file (one a link to the
// other): saving both would lose one of them.
Status checkDistinctTargets(const std::vector<TargetFile>& targets);

}  // namespace plaxon
