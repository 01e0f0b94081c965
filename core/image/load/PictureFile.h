#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "core/base/Status.h"
#include "core/files/RegularFile.h"

namespace plaxon {

// A picture file opened for reading. Only regular files are opened: a folder, FIFO or device
// is refused from its file type without waiting on it.
class PictureFile {
public:
    static Result<PictureFile> open(const std::string& path);

    std::FILE* stream() const { return file_.get(); }
    std::uint64_t size() const { return size_; }

    // Reads up to `count` bytes; fewer only at the end of the file or on a read error.
    std::size_t read(void* data, std::size_t count);
    // Reads exactly `count` bytes, or says why not (the file ends early, or the system's
    // reason).
    Status readExact(void* data, std::size_t count);
    // Why the last read came short: the system's reason, or the file ended early.
    std::string shortReadReason() const;

private:
    explicit PictureFile(RegularFile file) : file_(std::move(file.stream)), size_(file.size) {}

    UniqueStream file_;
    std::uint64_t size_ = 0;
};

// The reason a loader gives for a file that ends before its picture does.
std::string endsEarlyReason();

}  // namespace plaxon
