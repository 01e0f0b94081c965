#pragma once

#include <string>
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

    // Removes the regular file `path` as part of the commit: it goes only when every file is in
    // place, and stays when the commit fails. Anything else at `path` is left alone.
    void removeOnCommit(std::string path);

    // The targets of the files added so far, as asked for.
    std::vector<std::string> targets() const;

    // Writes every file out first (any failure replaces none), then, with SIGINT, SIGTERM and
    // SIGHUP held off, asks `stopped` a last time and replaces the targets. Should a target
    // refuse its file, those already replaced get their previous files back where the system
    // allows it. A signal that came meanwhile is delivered once the set is in place. The files
    // to remove are moved aside under temporary names after the others are placed, put back
    // should one fail, and deleted once all succeeded.
    Status commitAll(Durability durability, const StopCheck& stopped = {});

private:
    std::vector<AtomicFile> files_;
    std::vector<std::string> removals_;
};

}  // namespace plaxon
