#pragma once

#include <string>
#include <string_view>

#include "core/base/Status.h"
#include "core/table/TableModel.h"

namespace plaxon {

// Reads the table back from the markup of a page Plaxon wrote: the page and cell colours, the
// size, whether a cell pattern lies over the animation and, when the cells are shown, their
// spacing, rows and columns. A page without shown cells keeps the model's default spacing,
// rows and columns. Any other page is an error saying it was not written by Plaxon.
Result<TableModel> tableFromPage(std::string_view page);

// The same for the page at `pagePath`, read as bytes.
Result<TableModel> readTableFromPage(const std::string& pagePath);

}  // namespace plaxon
