#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "core/base/Durability.h"
#include "core/base/Status.h"

namespace plaxon {

// A file written beside its target under a temporary name and put in the target's place only
// when complete, so a failed write, a cancelled save or a crash never leaves a truncated file:
// the previous file stays intact until the new one replaces it whole. A target that is a
// symbolic link keeps the link: the file it points to is replaced. Only a regular file is ever
// replaced: a target that is (or links to) a FIFO, device or socket is refused and left alone.
// The new file gets the mode (less set-user-ID and set-group-ID) and, where the process may, the
// owner and group of the file it replaces; a new name gets 0666 less the umask. Destroying an
// unplaced file removes it.
class AtomicFile {
public:
    // Opens a temporary file beside the target; the error names the target and the reason.
    static Result<AtomicFile> create(const std::string& targetPath);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // The open stream; writers that need a descriptor take fileno() of it.
    std::FILE* stream() const { return stream_; }
    // The path the file was asked for, as given (a link stays a link).
    const std::string& targetPath() const { return targetPath_; }
    // The file it replaces: the target with its links followed.
    const std::string& finalPath() const { return finalPath_; }

    // A second descriptor of the file, for a writer that closes what it is given (giflib).
    Result<int> duplicateDescriptor() const;

    // Flushes, syncs (unless Unsynced) and puts the file in the target's place. Any error (a
    // full disk, a file size limit) leaves the target as it was and says so.
    Status commit(Durability durability = Durability::Synced);

    // The steps of commit(), for a set of files replaced together. finish() writes the file out
    // and closes it; place() puts it in the target's place, keeping the previous file under the
    // temporary name where the system can, so that revert() can put it back (a new target is
    // removed again) until discard() drops it.
    Status finish(Durability durability);
    Status place();
    void revert();

    // Removes what the temporary name holds: before place() the new file, leaving the target as
    // it was; after it the previous file.
    void discard();

private:
    enum class Stage { Open, Finished, Exchanged, Renamed, Done };

    AtomicFile(std::string targetPath, std::string finalPath, std::string tempPath,
               std::FILE* stream);
    // Drops the new file and says why what is in the target's place is left alone.
    Status refusePlacing(mode_t mode);

    std::string targetPath_;
    std::string finalPath_;  // the target with its links followed
    std::string tempPath_;
    std::FILE* stream_ = nullptr;
    Stage stage_ = Stage::Done;
};

// The start of the name of every temporary made for the file at `finalPath`: ".NAME.", NAME cut
// short where the whole would pass the folder's limit; six random letters and digits follow.
std::string temporaryNamePrefix(const std::string& finalPath);

// Whether a file can replace `targetPath` as far as can be told before writing it: its links
// lead to a regular file or to none, not to a folder, FIFO or device. The error names the path
// and the reason.
Status checkReplaceable(const std::string& targetPath);

// `bytes` written beside `path`, not yet in its place.
Result<AtomicFile> writeTemporary(const std::string& path, std::string_view bytes);

// Replaces `path` with `bytes`, atomically.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           Durability durability = Durability::Synced);

// A copy of `from` written beside `to`, not yet in its place.
Result<AtomicFile> copyToTemporary(const std::string& from, const std::string& to);

// Replaces `to` with a copy of `from`, atomically.
Status copyFileAtomically(const std::string& from, const std::string& to);

}  // namespace plaxon
