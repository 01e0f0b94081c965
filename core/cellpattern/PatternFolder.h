#pragma once

#include <optional>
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

// The pattern folder of the program data folder `programFolder` (ending in '/').
std::string patternFolderIn(const std::string& programFolder);

// The program's own bitmaps go by their name in lower case ("circle" for Circle.bmp), so that a
// design and a command line keep working wherever the program is installed. The names of the
// bitmaps in `folder`, but those that a shape's name takes.
std::vector<std::string> builtInPatternNames(const std::string& folder);
// The bitmap of `folder` that `pattern` names by its name (whatever its case), or nothing.
std::optional<std::string> builtInPatternFile(const std::string& pattern,
                                              const std::string& folder);
// The name of the bitmap `path` when it is one of `folder`'s, or nothing.
std::optional<std::string> builtInPatternName(const std::string& path, const std::string& folder);

}  // namespace plaxon
