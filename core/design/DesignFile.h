#pragma once

#include <string>
#include <string_view>

#include "core/base/Status.h"
#include "core/design/Design.h"

namespace plaxon {

// A design is saved beside its page as NAME.plaxon.
inline constexpr const char* kDesignExtension = ".plaxon";
inline constexpr const char* kDesignFormat = "plaxon-design";
inline constexpr int kDesignVersion = 1;

// The design as the text of `designPath`: indented JSON with its format and version, the
// table, the animation (null for none) with the settings its kind has, and the cell pattern
// (null for none). A picture or bitmap inside the design's folder is written relative to it.
std::string designText(const Design& design, const std::string& designPath);

// The design `text` (read from `designPath`) describes. Every error names the line (text that
// is not JSON, or ends early) or the key (an unknown key, version or animation, a value of
// the wrong type or out of range, a missing picture or bitmap). A relative picture or bitmap is
// looked for beside the design first, then as given; the design holds the path found.
Result<Design> parseDesign(std::string_view text, const std::string& designPath);

// Reads and parses the design file at `path`; the error names the file.
Result<Design> readDesignFile(const std::string& path);

}  // namespace plaxon
