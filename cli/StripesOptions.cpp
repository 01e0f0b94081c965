#include "cli/StripesOptions.h"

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

void addFlag(CLI::App& app, const std::string& name, bool& target, const std::string& description) {
    if (!hasOption(app, name))
        app.add_flag(name, target, description);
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

// What the stripe dialogs' fields, drop-down and check boxes set, as they set it.
void applyStripeOptions(const AnimationOptions& options, StripesGenBase& gen) {
    if (options.stripes)
        gen.setStripeCount(*options.stripes);
    if (options.stripeWidth)
        gen.setStripeWidth(*options.stripeWidth);
    if (options.stripeDistance)
        gen.setStripeDistance(*options.stripeDistance);
    if (options.backgroundStripes)
        gen.setBackgroundStripes(*options.backgroundStripes != 0);
    if (options.backgroundColor)
        gen.setBackgroundColor(*options.backgroundColor);
    for (int number = 1; number <= kMaxStripeColors; ++number) {
        const auto& color = options.stripeColors[static_cast<std::size_t>(number - 1)];
        if (color)
            gen.setStripeColor(number, *color);
    }
    if (options.speed)
        gen.setSpeed(*options.speed);
    gen.setDither(!options.noDither);
}

// The dialogs start at 120 × 120; a cell pattern cut into the frames takes the table's size
// (the Cell Pattern command), and sizes given on the command line win over both.
void applySize(const CliOptions& options, const TableModel& table, GeneratorBase& gen) {
    gen.setWidth(120);
    gen.setHeight(120);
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
}

Result<nlohmann::json> saved(const Result<SaveSummary>& result, std::string_view kind,
                             const std::string& path) {
    if (!result)
        return Error{result.message()};
    const SaveSummary& summary = result.value();
    return nlohmann::json{{"kind", kind},
                          {"file", path},
                          {"width", summary.width},
                          {"height", summary.height},
                          {"frames", summary.frames},
                          {"delay", summary.delay},
                          {"colors", summary.colors}};
}

}  // namespace

bool isStripesAnimation(std::string_view kind) {
    return kind == kMovingStripesKind || kind == kRotatingStripesKind;
}

void addStripesOptions(CLI::App& app, AnimationOptions& animation) {
    if (!hasOption(app, "--animation")) {
        app.add_option("--animation", animation.kind,
                       "Animation to write as the table's background: moving-stripes, "
                       "rotating-stripes, ...");
    }
    addIntOption(app, "--width", animation.width, "Animation width in pixels (stripes: 120)");
    addIntOption(app, "--height", animation.height, "Animation height in pixels (stripes: 120)");
    addIntOption(app, "--angle", animation.angle,
                 "Direction of motion in degrees, 0 right, 90 up (moving stripes: 315)");
    addIntOption(app, "--stripes", animation.stripes, "Number of stripe colours, 1 to 5 (1)");
    addIntOption(app, "--stripe-width", animation.stripeWidth, "Stripe width in lines (5)");
    addIntOption(app, "--stripe-distance", animation.stripeDistance,
                 "Lines of the gradient between stripes (5)");
    if (!hasOption(app, "--background-stripes")) {
        app.add_flag_callback(
            "--background-stripes", [&animation] { animation.backgroundStripes = 1; },
            "Separate the stripe colours with background stripes");
    }
    addAnimationColor(app, "--background-color", animation.backgroundColor,
                      "Background colour, #rrggbb or a colour name");
    for (int number = 1; number <= kMaxStripeColors; ++number) {
        addAnimationColor(app, "--stripe-color" + std::to_string(number),
                          animation.stripeColors[static_cast<std::size_t>(number - 1)],
                          "Stripe colour " + std::to_string(number));
    }
    addIntOption(app, "--speed", animation.speed, "Animation speed (stripes: 20)");
    addFlag(app, "--no-dither", animation.noDither, "Clear \"Dither Colors\"");
    addFlag(app, "--tile", animation.tile,
            "Moving stripes: size the animation so that it tiles (the \"Tile\" button)");
    addFlag(app, "--fit-to-cell", animation.fitToCell,
            "Rotating stripes: give the animation the size of one table cell");
}

std::optional<std::string> stripesUsageError(const AnimationOptions& animation) {
    if (animation.kind == kRotatingStripesKind) {
        if (animation.angle)
            return "--angle applies to moving-stripes only";
        if (animation.tile)
            return "--tile applies to moving-stripes only";
    }
    if (animation.kind == kMovingStripesKind && animation.fitToCell) {
        return "--fit-to-cell applies to rotating-stripes only";
    }
    return std::nullopt;
}

MovingStripesGen movingStripesFrom(const CliOptions& options, const TableModel& table) {
    MovingStripesGen gen;
    applySize(options, table, gen);
    if (options.animation.angle)
        gen.setAngle(*options.animation.angle);
    applyStripeOptions(options.animation, gen);
    if (options.animation.tile) {
        // As the dialog: the tile size goes through the fields, whose setters apply the limits.
        gen.tile();
        gen.setWidth(gen.width());
        gen.setHeight(gen.height());
    }
    return gen;
}

RotatingStripesGen rotatingStripesFrom(const CliOptions& options, const TableModel& table) {
    RotatingStripesGen gen;
    applySize(options, table, gen);
    applyStripeOptions(options.animation, gen);
    if (options.animation.fitToCell) {
        gen.setWidth(table.cellWidth());
        gen.setHeight(table.cellHeight());
    }
    return gen;
}

Result<nlohmann::json> saveStripesAnimation(const CliOptions& options, const TableModel& table,
                                            const std::string& path,
                                            const GeneratorHook& beforeSave) {
    const auto finishAndSave = [&](auto& gen) -> Result<SaveSummary> {
        gen.setAnimationPath(path);
        if (beforeSave) {
            const Status ready = beforeSave(gen);
            if (!ready)
                return Error{ready.message()};
        }
        return gen.save();
    };
    if (options.animation.kind == kMovingStripesKind) {
        MovingStripesGen gen = movingStripesFrom(options, table);
        return saved(finishAndSave(gen), kMovingStripesKind, path);
    }
    RotatingStripesGen gen = rotatingStripesFrom(options, table);
    return saved(finishAndSave(gen), kRotatingStripesKind, path);
}

}  // namespace plaxon
