#include "cli/StripesOptions.h"

#include <nlohmann/json.hpp>

#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesFrames.h"
#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/table/TableModel.h"

namespace plaxon {

namespace {

constexpr int kDialogSide = 120;

// What both stripe dialogs' fields, drop-down, colour boxes and check boxes set.
void applyStripeOptions(const AnimationOptions& options, StripesGenBase& gen) {
    gen.setWidth(options.width.value_or(kDialogSide));
    gen.setHeight(options.height.value_or(kDialogSide));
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

class MovingStripesCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& options, const TableModel&) override {
        applyStripeOptions(options, gen_);
        if (options.angle)
            gen_.setAngle(*options.angle);
        if (options.tile) {
            // As the "Tile" button: the size goes through the fields, whose setters limit it.
            gen_.tile();
            gen_.setWidth(gen_.width());
            gen_.setHeight(gen_.height());
        }
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    void describe(nlohmann::json& animation) const override {
        animation["angle"] = gen_.angle();
        animation["speed"] = gen_.speed();
        animation["step"] = gen_.step();
        animation["directionClass"] = gen_.directionClass();
    }

private:
    MovingStripesGen gen_;
};

class RotatingStripesCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& options, const TableModel& table) override {
        applyStripeOptions(options, gen_);
        if (options.fitToCell) {
            // As the "Fit to Cell" button: one cell of the table, through the setters.
            gen_.setWidth(table.cellWidth());
            gen_.setHeight(table.cellHeight());
        }
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    void describe(nlohmann::json& animation) const override {
        // The working values are not kept by the generator; they follow from what it holds.
        const RotatingStripesFrames frames(gen_.pattern(), gen_.width(), gen_.height(),
                                           gen_.speed());
        animation["speed"] = gen_.speed();
        animation["step"] = frames.timing().step;
        animation["rimSteps"] = frames.rim().turnSteps();
        animation["cycles"] = frames.layout().cycles;
    }

private:
    RotatingStripesGen gen_;
};

}  // namespace

std::unique_ptr<CliAnimation> makeStripesCliAnimation(std::string_view kind) {
    if (kind == "moving-stripes")
        return std::make_unique<MovingStripesCli>();
    if (kind == "rotating-stripes")
        return std::make_unique<RotatingStripesCli>();
    return nullptr;
}

}  // namespace plaxon
