#include "cli/CloudsAndPictureOptions.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"

namespace plaxon {

namespace {

// The options with a field in some dialog other than the stripes'.
enum Field : unsigned {
    kColorCount = 1u << 0,
    kCloudShape = 1u << 1,  // size, bumps, squeeze
    kGradient = 1u << 2,
    kDistance = 1u << 3,
    kBlinking = 1u << 4,  // clouds per second, colour shift, length
    kCloudColors = 1u << 5,
    kSeed = 1u << 6,
    kPicture = 1u << 7,
    kBackground = 1u << 8,
    kMotion = 1u << 9,  // angle, speed
    kStripes = 1u << 10,
};

bool anyGiven(const std::array<std::optional<Rgb>, 5>& colors) {
    for (const auto& color : colors) {
        if (color)
            return true;
    }
    return false;
}

// The first option given that `kind` (whose dialog has the fields `fields`) has no use for.
Status checkFields(const AnimationOptions& a, std::string_view kind, unsigned fields) {
    const bool stripes = a.stripes || a.stripeWidth || a.stripeDistance || a.backgroundStripes ||
                         anyGiven(a.stripeColors) || a.tile || a.fitToCell;
    const struct {
        const char* name;
        bool given;
        unsigned field;
    } uses[] = {
        {"--colors", a.colors.has_value(), kColorCount},
        {"--cloud-size", a.cloudSize.has_value(), kCloudShape},
        {"--cloud-bumps", a.cloudBumps.has_value(), kCloudShape},
        {"--cloud-squeeze", a.cloudSqueeze.has_value(), kCloudShape},
        {"--cloud-gradient", a.cloudGradient.has_value(), kGradient},
        {"--cloud-distance", a.cloudDistance.has_value(), kDistance},
        {"--clouds-per-second", a.cloudsPerSecond.has_value(), kBlinking},
        {"--color-shift", a.colorShift.has_value(), kBlinking},
        {"--length", a.length.has_value(), kBlinking},
        {"--cloud-color1 to --cloud-color5", anyGiven(a.cloudColors), kCloudColors},
        {"--seed", a.seed.has_value(), kSeed},
        {"--picture", a.picture.has_value(), kPicture},
        {"--background-color", a.backgroundColor.has_value(), kBackground},
        {"--angle", a.angle.has_value(), kMotion},
        {"--speed", a.speed.has_value(), kMotion},
        {"the stripe options", stripes, kStripes},
    };
    for (const auto& use : uses) {
        if (use.given && (fields & use.field) == 0)
            return Error{std::string(use.name) + " does not apply to " + std::string(kind)};
    }
    return Status::ok();
}

void configureCommon(const AnimationOptions& a, GeneratorBase& gen) {
    if (a.width)
        gen.setWidth(*a.width);
    if (a.height)
        gen.setHeight(*a.height);
    gen.setDither(!a.noDither);
}

template <class Gen>
void configureCloudColors(const AnimationOptions& a, Gen& gen) {
    for (int number = 1; number <= Gen::kColorCount; ++number) {
        const auto& color = a.cloudColors[static_cast<std::size_t>(number - 1)];
        if (color)
            gen.setCloudColor(number, *color);
    }
}

class BlinkingCloudsCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& a, const TableModel&) override {
        const Status fits = checkFields(
            a, kBlinkingCloudsKind, kColorCount | kCloudShape | kBlinking | kCloudColors | kSeed);
        if (!fits)
            return fits;
        configureCommon(a, gen_);
        if (a.colors)
            gen_.setColorCount(*a.colors);
        if (a.cloudSize)
            gen_.setCloudSize(*a.cloudSize);
        if (a.cloudBumps)
            gen_.setCloudBumps(*a.cloudBumps);
        if (a.cloudSqueeze)
            gen_.setCloudSqueeze(*a.cloudSqueeze);
        if (a.cloudsPerSecond)
            gen_.setCloudsPerSecond(*a.cloudsPerSecond);
        if (a.colorShift)
            gen_.setColorShift(*a.colorShift);
        if (a.length)
            gen_.setAnimationLength(*a.length);
        configureCloudColors(a, gen_);
        gen_.setSeed(a.seed);
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    void describe(nlohmann::json& animation) const override {
        animation["colorCount"] = gen_.colorCount();
        animation["cloudSize"] = gen_.cloudSize();
        animation["cloudBumps"] = gen_.cloudBumps();
        animation["cloudSqueeze"] = gen_.cloudSqueeze();
        animation["cloudsPerSecond"] = gen_.cloudsPerSecond();
        animation["colorShift"] = gen_.colorShift();
        animation["length"] = gen_.animationLength();
        animation["seed"] = gen_.lastSeed();
    }

private:
    BlinkingCloudsGen gen_;
};

class FlowingCloudsCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& a, const TableModel&) override {
        const Status fits = checkFields(a, kFlowingCloudsKind,
                                        kColorCount | kCloudShape | kGradient | kDistance |
                                            kCloudColors | kSeed | kBackground | kMotion);
        if (!fits)
            return fits;
        configureCommon(a, gen_);
        if (a.angle)
            gen_.setAngle(*a.angle);
        if (a.speed)
            gen_.setSpeed(*a.speed);
        if (a.colors)
            gen_.setColorCount(*a.colors);
        if (a.cloudSize)
            gen_.setCloudSize(*a.cloudSize);
        if (a.cloudBumps)
            gen_.setCloudBumps(*a.cloudBumps);
        if (a.cloudGradient)
            gen_.setCloudGradient(*a.cloudGradient);
        if (a.cloudSqueeze)
            gen_.setCloudSqueeze(*a.cloudSqueeze);
        if (a.cloudDistance)
            gen_.setCloudDistance(*a.cloudDistance);
        if (a.backgroundColor)
            gen_.setBackgroundColor(*a.backgroundColor);
        configureCloudColors(a, gen_);
        gen_.setSeed(a.seed);
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    void describe(nlohmann::json& animation) const override {
        animation["angle"] = gen_.angle();
        animation["speed"] = gen_.speed();
        animation["colorCount"] = gen_.colorCount();
        animation["cloudSize"] = gen_.cloudSize();
        animation["cloudBumps"] = gen_.cloudBumps();
        animation["cloudGradient"] = gen_.cloudGradient();
        animation["cloudSqueeze"] = gen_.cloudSqueeze();
        animation["cloudDistance"] = gen_.cloudDistance();
        animation["seed"] = gen_.lastSeed();
    }

private:
    FlowingCloudsGen gen_;
};

class DynamicPictureCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& a, const TableModel&) override {
        const Status fits = checkFields(a, kDynamicPictureKind, kPicture | kMotion);
        if (!fits)
            return fits;
        // The dialog asks for a name before it saves anything.
        if (!a.picture || a.picture->empty())
            return Error{"dynamic-picture needs --picture FILE: Fill the filename to load"};
        configureCommon(a, gen_);
        if (a.angle)
            gen_.setAngle(*a.angle);
        if (a.speed)
            gen_.setSpeed(*a.speed);
        gen_.setPictureFileName(*a.picture);
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    void describe(nlohmann::json& animation) const override {
        animation["angle"] = gen_.angle();
        animation["speed"] = gen_.speed();
        animation["picture"] = gen_.pictureFileName();
    }

private:
    DynamicPictureGen gen_;
};

}  // namespace

std::unique_ptr<CliAnimation> makeCloudsOrPictureCliAnimation(std::string_view kind) {
    if (kind == kBlinkingCloudsKind)
        return std::make_unique<BlinkingCloudsCli>();
    if (kind == kFlowingCloudsKind)
        return std::make_unique<FlowingCloudsCli>();
    if (kind == kDynamicPictureKind)
        return std::make_unique<DynamicPictureCli>();
    return nullptr;
}

}  // namespace plaxon
