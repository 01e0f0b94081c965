#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Status.h"
#include "core/design/Design.h"

namespace plaxon {

// A design is saved beside its page as NAME.plaxon.
inline constexpr const char* kDesignExtension = ".plaxon";
inline constexpr const char* kDesignFormat = "plaxon-design";
inline constexpr int kDesignVersion = 1;

// The design as the text of `designPath`: indented JSON with its format and version, the
// table, the animation (null for none) with the settings its kind has, and the cell pattern
// (null for none). A picture or bitmap inside the design's folder is written relative to it;
// a bitmap of the program's own (in the CellPattern folder of `programFolder`, the program's
// data folder ending in '/') by its name alone, so the design works wherever Plaxon is installed.
std::string designText(const Design& design, const std::string& designPath,
                       const std::string& programFolder = {});

// How a design is read: the program's data folder, whose bitmaps a design names by their name
// alone (none when empty), and whether a picture or bitmap that is no longer there refuses
// the design or leaves out its part: the animation without its picture, the cell pattern
// without its bitmap.
struct DesignReading {
    std::string programFolder;
    bool leaveOutMissingFiles = false;
};

// A design read, and what of it was left out (texts such as "the cell pattern bitmap '…'").
struct OpenedDesign {
    Design design;
    std::vector<std::string> leftOut;
};

// The design `text` (read from `designPath`) describes. Every error names the line (text that
// is not JSON, or ends early) or the key (an unknown key, version or animation, a value of
// the wrong type or out of range, a missing picture or bitmap). A relative picture or bitmap is
// looked for beside the design first, then as given; the design holds the path found.
Result<OpenedDesign> parseDesign(std::string_view text, const std::string& designPath,
                                 const DesignReading& reading);
Result<Design> parseDesign(std::string_view text, const std::string& designPath,
                           const std::string& programFolder = {});

// Reads and parses the design file at `path`; the error names the file.
Result<OpenedDesign> readDesignFile(const std::string& path, const DesignReading& reading);
Result<Design> readDesignFile(const std::string& path, const std::string& programFolder = {});

}  // namespace plaxon
