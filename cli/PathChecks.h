#pragma once

#include <string>

#include "core/base/Status.h"

namespace plaxon {

// What a path names, following links, or why the system could not tell.
enum class PathKind { Missing, RegularFile, Folder, Other };

// ENOENT is Missing; any other failure (a link loop, a name too long, a folder that cannot be
// entered) is an error with the system's reason: "cannot use 'PATH': <strerror>".
Result<PathKind> pathKind(const std::string& path);

// An existing regular file the option reads, or why not: "--picture: no such file: 'x.png'".
Status checkInputFile(const std::string& option, const std::string& path);

// An existing folder the option writes into, or why not.
Status checkFolder(const std::string& option, const std::string& path);

}  // namespace plaxon
