#pragma once

#include <string>

namespace plaxon {

// The folder of the program's data (images/default.gif, CellPattern/*.bmp, the help), ending
// in '/'. A non-empty `configured` folder (the profile's "directory") wins; otherwise the data
// folder beside the executable in the build tree ("../data") or of an installation
// ("../share/plaxon"), and the executable's own folder when neither exists.
std::string programDirectory(const std::string& configured, const std::string& executableDir);

}  // namespace plaxon
