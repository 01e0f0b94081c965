/*
 * Lets the command line drive three animation generators through one interface.
 * makeCloudsOrPictureCliAnimation picks the adapter for a kind; its configure copies the given
 * options into the generator it holds, save runs that generator and describe reads the values back
 * as JSON. A size, speed or similar value that was not given leaves the generator's own in place,
 * and because describe asks the generator rather than the options, that value is reported too.
 */
#include "cli/CloudsAndPictureOptions.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"

namespace plaxon {

namespace {

// Width and height change only when given, but dithering is set on each call: on, unless noDither
// asks for it to be off.
void configureCommon(const AnimationOptions& a, GeneratorBase& gen) {
    if (a.width)
        gen.setWidth(*a.width);
    if (a.height)
        gen.setHeight(*a.height);
    gen.setDither(!a.noDither);
}

template <class Gen>
void configureCloudColors(const AnimationOptions& a, Gen& gen) {
    // Colours count from 1 in the generator and from 0 in the options, so number 1 reads
    // cloudColors[0]. cloudColors must hold at least Gen::kColorCount entries.
    for (int number = 1; number <= Gen::kColorCount; ++number) {
        const auto& color = a.cloudColors[static_cast<std::size_t>(number - 1)];
        if (color)
            gen.setCloudColor(number, *color);
    }
}

class BlinkingCloudsCli : public CliAnimation {
public:
    // The generator is a member of this object, so the reference must not be used after the object
    // is gone.
    GeneratorBase& generator() override { return gen_; }

    // Refuses nothing: the status is ok whatever the options hold, and the table is not looked at.
    Status configure(const AnimationOptions& a, const TableModel&) override {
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
        // Unlike the values above, the seed is handed over without testing whether one was given.
        gen_.setSeed(a.seed);
        return Status::ok();
    }

    Result<SaveSummary> save(const SaveOptions& options) override { return gen_.save(options); }

    // Adds to the object passed in: these keys are overwritten if present, and others stay as they
    // are.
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

// Works as BlinkingCloudsCli does, but takes an angle, a speed, a gradient, a distance and a
// background colour, and has no use for clouds per second, colour shift or length.
class FlowingCloudsCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    Status configure(const AnimationOptions& a, const TableModel&) override {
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

// The one adapter here that can refuse its options. It passes no seed on, so describe reports
// none.
class DynamicPictureCli : public CliAnimation {
public:
    GeneratorBase& generator() override { return gen_; }

    // The picture is checked before anything is set, so a refusal leaves the generator untouched.
    // An empty name counts as none, and reading *a.picture further down relies on this check.
    Status configure(const AnimationOptions& a, const TableModel&) override {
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

// The match is exact, case included: "Flowing-Clouds" gives a null pointer just as an unknown kind
// does, so the caller has to test the result.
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
