#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/base/Status.h"

namespace plaxon {

struct StreamCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueStream = std::unique_ptr<std::FILE, StreamCloser>;

// A regular file open for reading, and its size when opened.
struct RegularFile {
    UniqueStream stream;
    std::uint64_t size = 0;
};

// Opens `path` for reading only when it is a regular file. A folder, FIFO, device or socket is
// refused from its type without waiting on it: the type is checked before opening, so a device
// is never opened, and again on the open file, which O_NONBLOCK keeps a FIFO put in its place
// meanwhile from blocking. The error is "Cannot open PATH: <reason>" or "Cannot read PATH: it
// is ...".
Result<RegularFile> openRegularFile(const std::string& path);

// Why a path that could not be looked up (stat failed with `error`) leads to no file: a loop of
// symbolic links is said in words, anything else is the system's reason.
std::string unreachableReason(int error);

// Why a file of type `mode` is not a regular file ("it is a folder", "it is not a regular file
// (a FIFO)"), or empty when it is one.
std::string notRegularReason(mode_t mode);

}  // namespace plaxon
