#pragma once

#include <string>
#include <vector>

namespace plaxon {

// The folder of the program's data (images/default.gif, CellPattern/*.bmp, the help), ending
// in '/'. A non-empty `configured` folder (the profile's "directory") wins; otherwise the data
// folder beside the executable in the build tree ("../data") or of an installation
// ("../share/plaxon"), and the executable's own folder when neither exists.
std::string programDirectory(const std::string& configured, const std::string& executableDir);

// What the program directory `folder` (ending in '/') lacks or holds damaged, one text per item
// for the user ("images/default.gif (new tables start without an animation)"); empty when
// everything is there. The program works without any of it.
std::vector<std::string> missingProgramData(const std::string& folder);

}  // namespace plaxon
