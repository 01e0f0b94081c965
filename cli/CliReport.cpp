#include "cli/CliReport.h"

#include <nlohmann/json.hpp>

#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesFrames.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/design/DesignSettings.h"
#include "core/design/GeneratorSettings.h"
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

// The values a stripes save worked with, which no setting holds.
void addWorkingValues(const GeneratorBase& generator, AnimationKind kind, nlohmann::json& report) {
    if (kind == AnimationKind::MovingStripes) {
        const auto& gen = dynamic_cast<const MovingStripesGen&>(generator);
        report["step"] = gen.step();
        report["directionClass"] = gen.directionClass();
    } else if (kind == AnimationKind::RotatingStripes) {
        // The rotating stripes do not keep them; they follow from what the generator holds.
        const auto& gen = dynamic_cast<const RotatingStripesGen&>(generator);
        const RotatingStripesFrames frames(gen.pattern(), gen.width(), gen.height(), gen.speed());
        report["step"] = frames.timing().step;
        report["rimSteps"] = frames.rim().turnSteps();
        report["cycles"] = frames.layout().cycles;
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
    Design after = render.design;
    after.animation = settingsOf(*render.generator, after.kind);
    after.animation.seed = render.design.animation.seed;
    addSettings(SettingSection::Animation, after, report);
    addWorkingValues(*render.generator, after.kind, report);
    return report;
}

}  // namespace plaxon
