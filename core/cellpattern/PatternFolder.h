#pragma once

#include <string>
#include <vector>

namespace plaxon {

// One bitmap of the program's pattern folder: the name the chooser lists and the file.
struct PatternFile {
    std::string name;
    std::string path;
};

// The BMP files of `folder` (extension matched whatever its case), named without their
// extension and sorted by name. A folder that is missing or unreadable gives none.
std::vector<PatternFile> listPatternFiles(const std::string& folder);

}  // namespace plaxon
