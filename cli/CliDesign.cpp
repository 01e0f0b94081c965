#include "cli/CliDesign.h"

#include <algorithm>
#include <functional>

#include "cli/AnimationOptionUse.h"
#include "cli/CellPatternOptions.h"
#include "cli/PathChecks.h"
#include "core/design/AnimationKinds.h"
#include "core/design/DesignFile.h"

namespace plaxon {

namespace {

const GivenSetting* givenSetting(const CliOptions& options, SettingSection section,
                                 std::string_view key) {
    for (const GivenSetting& given : options.settings) {
        if (given.setting->section == section && given.setting->key == key)
            return &given;
    }
    return nullptr;
}

std::optional<int> givenNumber(const CliOptions& options, std::string_view key) {
    const GivenSetting* given = givenSetting(options, SettingSection::CellPattern, key);
    if (!given)
        return std::nullopt;
    return static_cast<int>(std::get<std::int64_t>(given->value));
}

// The pattern chosen (given, or the design's) with the measurements given on the command line.
CellPatternChoice patternRequest(const CliOptions& options, const Design& design) {
    CellPatternChoice request;
    if (design.cellPattern) {
        request.pattern = design.cellPattern->pattern;
        request.separateFile = design.cellPattern->separateFile;
    }
    if (const GivenSetting* pattern = givenSetting(options, SettingSection::CellPattern, "pattern"))
        request.pattern = std::get<std::string>(pattern->value);
    request.border = givenNumber(options, "border");
    request.margin = givenNumber(options, "margin");
    request.radius = givenNumber(options, "radius");
    if (givenSetting(options, SettingSection::CellPattern, "separateFile"))
        request.separateFile = true;
    return request;
}

// The settings given, in the table's order: a pattern comes before its measurements.
std::vector<GivenSetting> inTableOrder(std::vector<GivenSetting> given) {
    std::stable_sort(given.begin(), given.end(), [](const GivenSetting& a, const GivenSetting& b) {
        return std::less<>()(a.setting, b.setting);
    });
    return given;
}

Status checkPicture(const CliOptions& options, const Design& design) {
    if (const GivenSetting* picture = givenSetting(options, SettingSection::Animation, "picture")) {
        const auto& path = std::get<std::string>(picture->value);
        if (!path.empty()) {
            if (Status readable = checkInputFile("--picture", path); !readable)
                return readable;
        }
    }
    // The dialog asks for a name before it saves anything.
    if (design.kind == AnimationKind::DynamicPicture && design.animation.picture.empty())
        return Error{"dynamic-picture needs --picture FILE: Fill the filename to load"};
    return Status::ok();
}

// --tile and --fit-to-cell, as the dialogs' buttons: the size goes through the fields, whose
// setters limit it.
void carryOutSizeActions(const CliOptions& options, Design& design) {
    if (!options.tile && !options.fitToCell)
        return;
    const std::unique_ptr<GeneratorBase> generator = makeGenerator(design.kind);
    generator->applySettings(design.animation);
    if (options.tile) {
        // --tile is taken only for the kinds that tile (checked with the options).
        generator->tile();
        generator->setWidth(generator->width());
        generator->setHeight(generator->height());
    } else {
        const TableModel table = design.table.toModel();
        generator->setWidth(table.cellWidth());
        generator->setHeight(table.cellHeight());
    }
    design.animation.width = generator->width();
    design.animation.height = generator->height();
}

// A pattern cut into the frames gives the animation the table's size; a size given still holds.
void fitCutAnimationToTable(const CliOptions& options, Design& design) {
    if (design.kind == AnimationKind::None || !design.cellPattern ||
        design.cellPattern->separateFile)
        return;
    const TableModel table = design.table.toModel();
    if (!givenSetting(options, SettingSection::Animation, "width"))
        design.animation.width = table.tableWidth();
    if (!givenSetting(options, SettingSection::Animation, "height"))
        design.animation.height = table.tableHeight();
}

}  // namespace

Result<Design> designFromOptions(const CliOptions& options) {
    Design design = defaultDesign();
    if (options.designFile) {
        Result<Design> read = readDesignFile(*options.designFile, options.programFolder);
        if (!read)
            return Error{"--design: " + read.message()};
        design = std::move(read).value();
    }
    bool animationFromFile = options.designFile.has_value();
    if (const auto kind = kindNamed(options.animation); kind && *kind != design.kind) {
        design.kind = *kind;
        design.animation = defaultAnimationSettings(*kind);
        animationFromFile = false;
    }
    if (Status applies = checkAnimationOptionsApply(options, design.kind); !applies)
        return applies.error();
    // A pattern the design came with is taken as it was saved, cut into no animation or not.
    const bool patternGiven =
        givenSetting(options, SettingSection::CellPattern, "pattern") != nullptr;
    if (const auto pattern = cellPatternUsageError(
            patternRequest(options, design), design.kind != AnimationKind::None || !patternGiven))
        return Error{*pattern};
    for (const GivenSetting& given : inTableOrder(options.settings))
        given.setting->set(design, given.value);
    if (Status picture = checkPicture(options, design); !picture)
        return picture.error();
    if (qualityWithoutWebP(design.animation.output))
        return Error{"--quality applies to --format webp only: GIF frames are always exact"};
    carryOutSizeActions(options, design);
    if (!animationFromFile)
        fitCutAnimationToTable(options, design);
    return clampedDesign(design);
}

}  // namespace plaxon
