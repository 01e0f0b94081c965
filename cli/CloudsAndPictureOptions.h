#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "anim/clouds/BlinkingCloudsGen.h"
#include "anim/clouds/FlowingCloudsGen.h"
#include "anim/picture/DynamicPictureGen.h"
#include "app/Status.h"
#include "cli/CliOptions.h"

namespace CLI {
class App;
}

namespace plaxon {

class GeneratorBase;
class TableModel;

inline constexpr std::string_view kBlinkingCloudsKind = "blinking-clouds";
inline constexpr std::string_view kFlowingCloudsKind = "flowing-clouds";
inline constexpr std::string_view kDynamicPictureKind = "dynamic-picture";

bool isCloudsOrPictureAnimation(std::string_view kind);

// Registers --animation and the options of the cloud and picture animations. Options that
// another animation has registered already (--width, --speed, ...) are shared, not added twice.
void addCloudsAndPictureOptions(CLI::App& app, AnimationOptions& animation);

// Why the options do not fit the cloud or picture animation they ask for (an option that
// animation has no field for, or no picture), or nothing.
std::optional<std::string> cloudsAndPictureUsageError(const AnimationOptions& animation);

// The generators as their dialogs leave them: the dialog's initial values, then the options
// given. A cell pattern cut into the frames gives the animation the table's size unless a
// width or height is given, and the table's geometry is copied in for the mask.
BlinkingCloudsGen blinkingCloudsFrom(const CliOptions& options, const TableModel& table);
FlowingCloudsGen flowingCloudsFrom(const CliOptions& options, const TableModel& table);
DynamicPictureGen dynamicPictureFrom(const CliOptions& options, const TableModel& table);

// Lets the caller finish a generator before its save (building the cell pattern's mask).
using GeneratorHook = std::function<Status(GeneratorBase&)>;

// Saves the animation the options ask for to `path`, and returns for --json what the save
// used: kind, file, width, height, frames, delay, colors, and the fields the save stored back
// (capped cloud fields, fitted length, raised distance, the picture's enlarged canvas) with
// the seed the clouds were drawn with.
Result<nlohmann::json> saveCloudsOrPictureAnimation(const CliOptions& options,
                                                    const TableModel& table,
                                                    const std::string& path,
                                                    const GeneratorHook& beforeSave = {});

}  // namespace plaxon
