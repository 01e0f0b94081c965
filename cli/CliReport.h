#pragma once

#include <optional>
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
// With CSS motion also its "cssMotion": the picture's format, how long each frame shows, how
// many offsets the page moves it through and the timing.
nlohmann::json animationReport(const DesignRender& render, const std::string& path);

// The --json report's "cellPatternNote": why a cut cell pattern became a file laid over the
// table (the page moves its picture under it); nothing otherwise.
std::optional<std::string> cellPatternNote(const DesignRender& render);

}  // namespace plaxon
