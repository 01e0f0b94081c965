#pragma once

#include <string>

#include "core/base/Status.h"
#include "core/files/FileSet.h"

namespace plaxon {

class PendingFiles;
class TableModel;

// Whether the page at `pagePath` names `imageName`, a file beside it, as one of its images.
// Only the page's head is read, where its images are named; a page that is missing, not a
// regular file or unreadable names nothing.
bool pageNamesImage(const std::string& pagePath, const std::string& imageName);

// Settles the images of the set `target` with the other sets of its folder before `pending` is
// committed, under the folder's lock. A pending image that another set's page names (set
// "a-cell" writing a-cell.gif, set a's cell pattern file) is refused as a request naming both
// sets. The images of the set that its previous page names and its new page, that of `model`, no
// longer does (a.gif after a switch to WebP) are removed with the commit, unless another set's
// page names them.
Status settleSetImages(const FileSet& target, const TableModel& model, PendingFiles& pending);

}  // namespace plaxon
