#pragma once

#include <ostream>

#include <nlohmann/json_fwd.hpp>

#include "core/base/Status.h"

namespace plaxon {

// Writes `report` to `out`, indented, and makes sure it arrived: an output that cannot take it
// (a full disk, a closed pipe) is an error with the system's reason. Text that is not UTF-8 (a
// path's bytes) shows U+FFFD where its invalid bytes were, so the report is always JSON.
Status writeJson(std::ostream& out, const nlohmann::json& report);

}  // namespace plaxon
