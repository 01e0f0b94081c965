#include "cli/CliReport.h"

#include <nlohmann/json.hpp>

#include "core/design/AnimationKinds.h"
#include "core/design/DesignSettings.h"
#include "core/design/SettingJson.h"

namespace plaxon {

namespace {

// Adds the settings of `section` that apply to `design`, leaving the keys already there.
void addSettings(SettingSection section, const Design& design, nlohmann::json& report) {
    for (const DesignSetting& setting : designSettings()) {
        const std::string key(setting.key);
        if (setting.section == section && settingApplies(setting, design) && !report.contains(key))
            report[key] = nlohmann::json(settingJson(setting.get(design)));
    }
}

}  // namespace

nlohmann::json tableReport(const TableModel& table) {
    Design design;
    design.table = TableSettings::fromModel(table);
    nlohmann::json report = nlohmann::json::object();
    addSettings(SettingSection::Table, design, report);
    report["hasCellPattern"] = table.hasCellPattern();
    return report;
}

nlohmann::json animationReport(const DesignRender& render, const std::string& path) {
    if (!render.generator || !render.animation)
        return nullptr;
    const SaveSummary& summary = *render.animation;
    nlohmann::json report = {{"path", path},
                             {"width", summary.width},
                             {"height", summary.height},
                             {"frames", summary.frames},
                             {"delay", summary.delay},
                             {"colors", summary.colors}};
    if (summary.motion) {
        const CssMotion& motion = *summary.motion;
        report["cssMotion"] = {{"format", motion.extension.substr(1)},
                               {"frameMilliseconds", motion.frameMilliseconds},
                               {"offsets", static_cast<int>(motion.offsets.size())},
                               {"timing", std::string(timingName(motion.timing))}};
    }
    Design after = render.design;
    after.animation = render.generator->settings();
    after.animation.seed = render.design.animation.seed;
    addSettings(SettingSection::Animation, after, report);
    // The values the save worked with, which no setting holds.
    for (const WorkingValue& value : render.generator->workingValues())
        report[std::string(value.name)] = value.value;
    return report;
}

std::optional<std::string> cellPatternNote(const DesignRender& render) {
    const bool cut = render.design.cellPattern && !render.design.cellPattern->separateFile;
    if (!cut || !render.cellPatternFile || !render.table.motion())
        return std::nullopt;
    return "the cell pattern cannot be cut into a picture the page moves; it is laid over the "
           "table as " +
           *render.cellPatternFile + ", which looks the same";
}

}  // namespace plaxon
