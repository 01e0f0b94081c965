#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/Durability.h"
#include "core/base/Status.h"

namespace plaxon {

// A file written beside its target under a temporary name and renamed over the target only
// when complete, so a failed write, a cancelled save or a crash never leaves a truncated file:
// the previous file stays intact until the new one replaces it whole. The new file gets the mode
// of the file it replaces, or 0666 less the umask. Destroying an uncommitted file removes it.
class AtomicFile {
public:
    // Opens a temporary file in the target's folder; "Cannot open <path>" when that fails.
    static Result<AtomicFile> create(const std::string& targetPath);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // The open stream; writers that need a descriptor take fileno() of it.
    std::FILE* stream() const { return stream_; }
    const std::string& targetPath() const { return targetPath_; }

    // A second descriptor of the file, for a writer that closes what it is given (giflib).
    Result<int> duplicateDescriptor() const;

    // Flushes, syncs (unless Unsynced) and renames the file over the target. Any error (a full
    // disk, a file size limit) leaves the target as it was and says so.
    Status commit(Durability durability = Durability::Synced);

    // Closes and removes the temporary file, leaving the target as it was.
    void discard();

private:
    AtomicFile(std::string targetPath, std::string tempPath, std::FILE* stream);
    // Puts the written file in the target's place; 0 or the error number.
    int replaceTarget(Durability durability) const;

    std::string targetPath_;
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
};

// Replaces `path` with `bytes`, atomically.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           Durability durability = Durability::Synced);

// Replaces `to` with a copy of `from`, atomically.
Status copyFileAtomically(const std::string& from, const std::string& to);

}  // namespace plaxon
