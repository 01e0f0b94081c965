#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "anim/stripes/MovingStripesGen.h"
#include "anim/stripes/RotatingStripesGen.h"
#include "app/Status.h"
#include "cli/CliOptions.h"

namespace CLI {
class App;
}

namespace plaxon {

class GeneratorBase;
class TableModel;

inline constexpr std::string_view kMovingStripesKind = "moving-stripes";
inline constexpr std::string_view kRotatingStripesKind = "rotating-stripes";

bool isStripesAnimation(std::string_view kind);

// Registers --animation and the stripe animations' options. Options that another animation
// has registered already (--width, --speed, ...) are shared, not added twice.
void addStripesOptions(CLI::App& app, AnimationOptions& animation);

// Why the options do not fit the stripe animation they ask for (an option of the other
// stripe animation), or nothing.
std::optional<std::string> stripesUsageError(const AnimationOptions& animation);

// The generators as their dialogs leave them: the dialog's initial values, then the options
// given. A cell pattern cut into the frames gives the animation the table's size unless a
// width or height is given, and the table's geometry is copied in for the mask.
MovingStripesGen movingStripesFrom(const CliOptions& options, const TableModel& table);
RotatingStripesGen rotatingStripesFrom(const CliOptions& options, const TableModel& table);

// Lets the caller finish a generator before its save (building the cell pattern's mask).
using GeneratorHook = std::function<Status(GeneratorBase&)>;

// Saves the stripe animation the options ask for to `path`, and returns what the save used
// for --json: kind, file, width, height, frames, delay (hundredths of a second), colors.
Result<nlohmann::json> saveStripesAnimation(const CliOptions& options, const TableModel& table,
                                            const std::string& path,
                                            const GeneratorHook& beforeSave = {});

}  // namespace plaxon
