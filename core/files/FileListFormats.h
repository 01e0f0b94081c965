#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plaxon {

// A "file://" URL for an absolute path, with every byte outside the unreserved set and '/'
// percent-encoded.
std::string fileUrl(std::string_view path);

// The "text/uri-list" form of a file list: one URL per line, each ended by CR LF.
std::string uriList(const std::vector<std::string>& paths);

// The "x-special/gnome-copied-files" form that GNOME-style file managers paste: "copy", then
// one URL per line.
std::string gnomeCopiedFiles(const std::vector<std::string>& paths);

}  // namespace plaxon
