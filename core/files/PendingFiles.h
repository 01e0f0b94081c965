#pragma once

#include <vector>

#include "core/base/Durability.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/files/AtomicFile.h"

namespace plaxon {

// The new files of one file set, each written whole under a temporary name and none yet in
// place. commitAll() puts them in place back to back, so an error or a stop request before
// that point leaves every previous file as it was. Destroying it first removes the temporaries.
class PendingFiles {
public:
    void add(AtomicFile file);

    // Writes every file out first (any failure replaces none), then, with SIGINT, SIGTERM and
    // SIGHUP held off, asks `stopped` a last time and replaces the targets. Should a target
    // refuse its file, those already replaced get their previous files back where the system
    // allows it. A signal that came meanwhile is delivered once the set is in place.
    Status commitAll(Durability durability, const StopCheck& stopped = {});

private:
    std::vector<AtomicFile> files_;
};

}  // namespace plaxon
