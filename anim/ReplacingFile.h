#pragma once

#include <string>

#include "app/Status.h"

namespace plaxon {

// A new file written beside `target` under a temporary name and renamed over it by commit(),
// so the target is either the old file or the complete new one. Without commit() the
// temporary file is removed. The new file gets the replaced file's mode, or 0666 less the
// umask.
class ReplacingFile {
public:
    static Result<ReplacingFile> create(const std::string& target);
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // A descriptor of the temporary file for a writer that closes what it is given.
    Result<int> duplicateDescriptor() const;
    // Flushes the file to disk, closes it and renames it over the target.
    Status commit();

private:
    ReplacingFile(std::string target, std::string temporary, int fd);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace plaxon
