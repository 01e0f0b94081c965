#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/design/DesignFileSet.h"

namespace plaxon {

// The --json report's "table": every table setting as written, and whether the page lays a
// cell pattern file over the animation.
nlohmann::json tableReport(const TableModel& table);

// The --json report's "animation", null without one: the path, what the save wrote, every
// setting of the kind as the generator holds it after the save (with the seed it drew with)
// and the stripes' working values.
nlohmann::json animationReport(const DesignRender& render, const std::string& path);

}  // namespace plaxon
