#include "cli/CloudsAndPictureOptions.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "table/TableModel.h"

namespace plaxon {

namespace {

bool hasOption(CLI::App& app, const std::string& name) {
    return app.get_option_no_throw(name) != nullptr;
}

void addIntOption(CLI::App& app, const std::string& name, std::optional<int>& target,
                  const std::string& description) {
    if (!hasOption(app, name))
        app.add_option(name, target, description);
}

void addAnimationColor(CLI::App& app, const std::string& name, std::optional<Rgb>& target,
                       const std::string& description) {
    if (hasOption(app, name))
        return;
    app.add_option_function<std::string>(
           name,
           [&target, name](const std::string& text) {
               const auto color = colorByNameOrText(ColorList::Animation, text);
               if (!color) {
                   throw CLI::ValidationError(
                       name, "'" + text +
                                 "' is not a colour; give #rrggbb or a name such as White, "
                                 "Black, Gray or Teal");
               }
               target = *color;
           },
           description)
        ->type_name("COLOR");
}

// The animations an option has a field in.
enum Kinds : unsigned {
    kBlinking = 1,
    kFlowing = 2,
    kPicture = 4,
    kStripes = 8,
};

struct OptionUse {
    const char* name;
    bool given;
    unsigned kinds;
};

unsigned kindBit(std::string_view kind) {
    if (kind == kBlinkingCloudsKind)
        return kBlinking;
    if (kind == kFlowingCloudsKind)
        return kFlowing;
    if (kind == kDynamicPictureKind)
        return kPicture;
    return kStripes;
}

std::string kindNames(unsigned kinds) {
    std::string names;
    for (const auto& [bit, name] :
         {std::pair{kBlinking, kBlinkingCloudsKind}, std::pair{kFlowing, kFlowingCloudsKind},
          std::pair{kPicture, kDynamicPictureKind},
          std::pair{kStripes, std::string_view("the stripe animations")}}) {
        if ((kinds & bit) != 0)
            names += (names.empty() ? "" : " and ") + std::string(name);
    }
    return names;
}

bool anyGiven(const std::array<std::optional<Rgb>, 5>& colors) {
    for (const auto& color : colors) {
        if (color)
            return true;
    }
    return false;
}

// The cloud dialogs start at 200 × 200 and so does the picture's; a cell pattern cut into the
// frames takes the table's size (the Cell Pattern command), and sizes given win over both.
void applySize(const CliOptions& options, const TableModel& table, GeneratorBase& gen) {
    const bool cutsPattern = options.cellPattern.pattern && !options.cellPattern.separateFile;
    if (options.cellPattern.pattern) {
        gen.setCellColor(table.cellColor());
        gen.setTableWidth(table.tableWidth());
        gen.setTableHeight(table.tableHeight());
        gen.setRows(table.rows());
        gen.setColumns(table.columns());
        gen.setBorder(table.border());
        gen.setMaskFlag(cutsPattern);
    }
    if (cutsPattern) {
        gen.setWidth(table.tableWidth());
        gen.setHeight(table.tableHeight());
    }
    if (options.animation.width)
        gen.setWidth(*options.animation.width);
    if (options.animation.height)
        gen.setHeight(*options.animation.height);
    gen.setDither(!options.animation.noDither);
}

template <class Gen>
void applyCloudColors(const AnimationOptions& options, Gen& gen) {
    for (int number = 1; number <= Gen::kColorCount; ++number) {
        const auto& color = options.cloudColors[static_cast<std::size_t>(number - 1)];
        if (color)
            gen.setCloudColor(number, *color);
    }
}

nlohmann::json summaryJson(const SaveSummary& summary, std::string_view kind,
                           const std::string& path) {
    return nlohmann::json{{"kind", kind},
                          {"file", path},
                          {"width", summary.width},
                          {"height", summary.height},
                          {"frames", summary.frames},
                          {"delay", summary.delay},
                          {"colors", summary.colors}};
}

Result<SaveSummary> finishAndSave(GeneratorBase& gen, const std::string& path,
                                  const GeneratorHook& beforeSave,
                                  const std::function<Result<SaveSummary>()>& save) {
    gen.setAnimationPath(path);
    if (beforeSave) {
        const Status ready = beforeSave(gen);
        if (!ready)
            return Error{ready.message()};
    }
    return save();
}

}  // namespace

bool isCloudsOrPictureAnimation(std::string_view kind) {
    return kind == kBlinkingCloudsKind || kind == kFlowingCloudsKind || kind == kDynamicPictureKind;
}

void addCloudsAndPictureOptions(CLI::App& app, AnimationOptions& animation) {
    if (!hasOption(app, "--animation")) {
        app.add_option("--animation", animation.kind,
                       "Animation to write as the table's background: blinking-clouds, "
                       "flowing-clouds, dynamic-picture, ...");
    }
    addIntOption(app, "--width", animation.width, "Animation width in pixels (clouds: 200)");
    addIntOption(app, "--height", animation.height, "Animation height in pixels (clouds: 200)");
    addIntOption(app, "--colors", animation.colors,
                 "Number of cloud colours, 1 to 5 (blinking clouds: 2, flowing clouds: 1)");
    addIntOption(app, "--cloud-size", animation.cloudSize,
                 "Smallest cloud radius in pixels (blinking: 10, flowing: 20)");
    addIntOption(app, "--cloud-bumps", animation.cloudBumps,
                 "Largest random addition to a radius in pixels (10)");
    addIntOption(app, "--cloud-squeeze", animation.cloudSqueeze,
                 "Horizontal widening of the clouds in pixels (blinking: 10, flowing: 20)");
    addIntOption(app, "--cloud-gradient", animation.cloudGradient,
                 "Flowing clouds: width of the fading rim in pixels (10)");
    addIntOption(app, "--cloud-distance", animation.cloudDistance,
                 "Flowing clouds: grid distance in pixels (30)");
    addIntOption(app, "--clouds-per-second", animation.cloudsPerSecond,
                 "Blinking clouds: clouds that start to change per second (10)");
    addIntOption(app, "--color-shift", animation.colorShift,
                 "Blinking clouds: frames a cloud takes to change colour (6)");
    addIntOption(app, "--length", animation.length,
                 "Blinking clouds: animation length in seconds (10)");
    addIntOption(app, "--angle", animation.angle,
                 "Direction of motion in degrees, 0 right, 90 up (315)");
    addIntOption(app, "--speed", animation.speed,
                 "Animation speed (flowing clouds: 20, dynamic picture: 30)");
    addAnimationColor(app, "--background-color", animation.backgroundColor,
                      "Background colour, #rrggbb or a colour name");
    for (int number = 1; number <= 5; ++number) {
        addAnimationColor(app, "--cloud-color" + std::to_string(number),
                          animation.cloudColors[static_cast<std::size_t>(number - 1)],
                          "Cloud colour " + std::to_string(number));
    }
    if (!hasOption(app, "--picture")) {
        app.add_option("--picture", animation.picture,
                       "Dynamic picture: the picture file to animate")
            ->type_name("FILE");
    }
    if (!hasOption(app, "--seed")) {
        app.add_option("--seed", animation.seed,
                       "Clouds: seed of the random clouds (default: the current time), so that "
                       "a seed reproduces an animation exactly");
    }
    if (!hasOption(app, "--no-dither"))
        app.add_flag("--no-dither", animation.noDither, "Clear \"Dither Colors\"");
}

std::optional<std::string> cloudsAndPictureUsageError(const AnimationOptions& animation) {
    if (animation.kind.empty())
        return std::nullopt;
    const bool stripesGiven = animation.stripes || animation.stripeWidth ||
                              animation.stripeDistance || animation.backgroundStripes ||
                              anyGiven(animation.stripeColors) || animation.tile ||
                              animation.fitToCell;
    const unsigned clouds = kBlinking | kFlowing;
    const OptionUse uses[] = {
        {"--colors", animation.colors.has_value(), clouds},
        {"--cloud-size", animation.cloudSize.has_value(), clouds},
        {"--cloud-bumps", animation.cloudBumps.has_value(), clouds},
        {"--cloud-squeeze", animation.cloudSqueeze.has_value(), clouds},
        {"--cloud-gradient", animation.cloudGradient.has_value(), kFlowing},
        {"--cloud-distance", animation.cloudDistance.has_value(), kFlowing},
        {"--clouds-per-second", animation.cloudsPerSecond.has_value(), kBlinking},
        {"--color-shift", animation.colorShift.has_value(), kBlinking},
        {"--length", animation.length.has_value(), kBlinking},
        {"--cloud-color1..5", anyGiven(animation.cloudColors), clouds},
        {"--seed", animation.seed.has_value(), clouds},
        {"--picture", animation.picture.has_value(), kPicture},
        {"--background-color", animation.backgroundColor.has_value(), kFlowing | kStripes},
        {"--angle", animation.angle.has_value(), kFlowing | kPicture | kStripes},
        {"--speed", animation.speed.has_value(), kFlowing | kPicture | kStripes},
        {"the stripe options", stripesGiven, kStripes},
    };
    const unsigned kind = kindBit(animation.kind);
    for (const OptionUse& use : uses) {
        // The stripe animations check their own options.
        const bool mine = (use.kinds & ~static_cast<unsigned>(kStripes)) != 0;
        if (use.given && (use.kinds & kind) == 0 && (mine || kind != kStripes)) {
            return std::string(use.name) + " applies to " + kindNames(use.kinds) + " only";
        }
    }
    if (kind == kPicture && (!animation.picture || animation.picture->empty()))
        return "dynamic-picture needs --picture FILE: Fill the filename to load";
    return std::nullopt;
}

BlinkingCloudsGen blinkingCloudsFrom(const CliOptions& options, const TableModel& table) {
    BlinkingCloudsGen gen;
    applySize(options, table, gen);
    const AnimationOptions& a = options.animation;
    if (a.colors)
        gen.setColorCount(*a.colors);
    if (a.cloudSize)
        gen.setCloudSize(*a.cloudSize);
    if (a.cloudBumps)
        gen.setCloudBumps(*a.cloudBumps);
    if (a.cloudSqueeze)
        gen.setCloudSqueeze(*a.cloudSqueeze);
    if (a.cloudsPerSecond)
        gen.setCloudsPerSecond(*a.cloudsPerSecond);
    if (a.colorShift)
        gen.setColorShift(*a.colorShift);
    if (a.length)
        gen.setAnimationLength(*a.length);
    applyCloudColors(a, gen);
    gen.setSeed(a.seed);
    return gen;
}

FlowingCloudsGen flowingCloudsFrom(const CliOptions& options, const TableModel& table) {
    FlowingCloudsGen gen;
    applySize(options, table, gen);
    const AnimationOptions& a = options.animation;
    if (a.angle)
        gen.setAngle(*a.angle);
    if (a.speed)
        gen.setSpeed(*a.speed);
    if (a.colors)
        gen.setColorCount(*a.colors);
    if (a.cloudSize)
        gen.setCloudSize(*a.cloudSize);
    if (a.cloudBumps)
        gen.setCloudBumps(*a.cloudBumps);
    if (a.cloudGradient)
        gen.setCloudGradient(*a.cloudGradient);
    if (a.cloudSqueeze)
        gen.setCloudSqueeze(*a.cloudSqueeze);
    if (a.cloudDistance)
        gen.setCloudDistance(*a.cloudDistance);
    if (a.backgroundColor)
        gen.setBackgroundColor(*a.backgroundColor);
    applyCloudColors(a, gen);
    gen.setSeed(a.seed);
    return gen;
}

DynamicPictureGen dynamicPictureFrom(const CliOptions& options, const TableModel& table) {
    DynamicPictureGen gen;
    applySize(options, table, gen);
    const AnimationOptions& a = options.animation;
    if (a.angle)
        gen.setAngle(*a.angle);
    if (a.speed)
        gen.setSpeed(*a.speed);
    if (a.picture)
        gen.setPictureFileName(*a.picture);
    return gen;
}

Result<nlohmann::json> saveCloudsOrPictureAnimation(const CliOptions& options,
                                                    const TableModel& table,
                                                    const std::string& path,
                                                    const GeneratorHook& beforeSave) {
    const std::string_view kind = options.animation.kind;
    if (kind == kBlinkingCloudsKind) {
        BlinkingCloudsGen gen = blinkingCloudsFrom(options, table);
        const auto saved = finishAndSave(gen, path, beforeSave, [&gen] { return gen.save(); });
        if (!saved)
            return Error{saved.message()};
        nlohmann::json json = summaryJson(saved.value(), kind, path);
        json["colorCount"] = gen.colorCount();
        json["cloudSize"] = gen.cloudSize();
        json["cloudBumps"] = gen.cloudBumps();
        json["cloudSqueeze"] = gen.cloudSqueeze();
        json["cloudsPerSecond"] = gen.cloudsPerSecond();
        json["colorShift"] = gen.colorShift();
        json["length"] = gen.animationLength();
        json["seed"] = gen.lastSeed();
        return json;
    }
    if (kind == kFlowingCloudsKind) {
        FlowingCloudsGen gen = flowingCloudsFrom(options, table);
        const auto saved = finishAndSave(gen, path, beforeSave, [&gen] { return gen.save(); });
        if (!saved)
            return Error{saved.message()};
        nlohmann::json json = summaryJson(saved.value(), kind, path);
        json["angle"] = gen.angle();
        json["speed"] = gen.speed();
        json["colorCount"] = gen.colorCount();
        json["cloudSize"] = gen.cloudSize();
        json["cloudBumps"] = gen.cloudBumps();
        json["cloudGradient"] = gen.cloudGradient();
        json["cloudSqueeze"] = gen.cloudSqueeze();
        json["cloudDistance"] = gen.cloudDistance();
        json["seed"] = gen.lastSeed();
        return json;
    }
    DynamicPictureGen gen = dynamicPictureFrom(options, table);
    const auto saved = finishAndSave(gen, path, beforeSave, [&gen] { return gen.save(); });
    if (!saved)
        return Error{saved.message()};
    nlohmann::json json = summaryJson(saved.value(), kind, path);
    json["angle"] = gen.angle();
    json["speed"] = gen.speed();
    json["picture"] = gen.pictureFileName();
    return json;
}

}  // namespace plaxon
