#pragma once

#include <string>
#include <string_view>

#include "core/base/Status.h"

namespace plaxon {

// The table markup of a written page: from the first "<table" up to the two characters before
// the first "/body", so it ends with the outer table's end tag and one carriage return.
// A missing "<table" starts at the beginning; a missing "/body" gives an empty tag. A page that
// moves its picture with CSS gives that style first, so the tag moves the picture wherever it
// is pasted.
std::string cutTableTag(std::string_view page);

// Reads the page at `pagePath` as bytes and cuts its table markup.
Result<std::string> readTableTag(const std::string& pagePath);

}  // namespace plaxon
