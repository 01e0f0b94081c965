#include "cli/AnimationOptionUse.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plaxon {

namespace {

enum Kind : unsigned {
    kMoving = 1u << 0,
    kRotating = 1u << 1,
    kBlinking = 1u << 2,
    kFlowing = 1u << 3,
    kPicture = 1u << 4,
};
constexpr unsigned kStripes = kMoving | kRotating;
constexpr unsigned kClouds = kBlinking | kFlowing;
constexpr unsigned kEvery = kStripes | kClouds | kPicture;

struct KindName {
    Kind kind;
    std::string_view option;  // as --animation takes it
    std::string_view title;   // as the type chooser shows it
};

constexpr KindName kKindNames[] = {
    {kMoving, "moving-stripes", "Moving Stripes"},
    {kRotating, "rotating-stripes", "Rotating Stripes"},
    {kBlinking, "blinking-clouds", "Blinking Clouds"},
    {kFlowing, "flowing-clouds", "Flowing Clouds"},
    {kPicture, "dynamic-picture", "Dynamic Picture"},
};

bool anyGiven(const std::array<std::optional<Rgb>, 5>& colors) {
    for (const auto& color : colors) {
        if (color)
            return true;
    }
    return false;
}

// Each animation option, whether it was given and the kinds whose dialog has its field.
struct OptionUse {
    const char* name;
    std::function<bool(const AnimationOptions&)> given;
    unsigned kinds;
};

template <class T>
std::function<bool(const AnimationOptions&)> has(std::optional<T> AnimationOptions::*field) {
    return [field](const AnimationOptions& a) { return (a.*field).has_value(); };
}

std::function<bool(const AnimationOptions&)> set(bool AnimationOptions::*flag) {
    return [flag](const AnimationOptions& a) { return a.*flag; };
}

std::function<bool(const AnimationOptions&)> anyOf(
    std::array<std::optional<Rgb>, 5> AnimationOptions::*colors) {
    return [colors](const AnimationOptions& a) { return anyGiven(a.*colors); };
}

const std::vector<OptionUse>& optionUses() {
    using A = AnimationOptions;
    static const std::vector<OptionUse> uses = {
        {"--width", has(&A::width), kEvery},
        {"--height", has(&A::height), kEvery},
        {"--no-dither", set(&A::noDither), kEvery},
        {"--angle", has(&A::angle), kMoving | kFlowing | kPicture},
        {"--speed", has(&A::speed), kStripes | kFlowing | kPicture},
        {"--stripes", has(&A::stripes), kStripes},
        {"--stripe-width", has(&A::stripeWidth), kStripes},
        {"--stripe-distance", has(&A::stripeDistance), kStripes},
        {"--background-stripes", has(&A::backgroundStripes), kStripes},
        {"--stripe-color1 to --stripe-color5", anyOf(&A::stripeColors), kStripes},
        {"--tile", set(&A::tile), kMoving},
        {"--fit-to-cell", set(&A::fitToCell), kRotating},
        {"--background-color", has(&A::backgroundColor), kStripes | kFlowing},
        {"--colors", has(&A::colors), kClouds},
        {"--cloud-size", has(&A::cloudSize), kClouds},
        {"--cloud-bumps", has(&A::cloudBumps), kClouds},
        {"--cloud-squeeze", has(&A::cloudSqueeze), kClouds},
        {"--cloud-gradient", has(&A::cloudGradient), kFlowing},
        {"--cloud-distance", has(&A::cloudDistance), kFlowing},
        {"--clouds-per-second", has(&A::cloudsPerSecond), kBlinking},
        {"--color-shift", has(&A::colorShift), kBlinking},
        {"--length", has(&A::length), kBlinking},
        {"--cloud-color1 to --cloud-color5", anyOf(&A::cloudColors), kClouds},
        {"--seed", has(&A::seed), kClouds},
        {"--picture", has(&A::picture), kPicture},
    };
    return uses;
}

// "Dynamic Picture", "Moving Stripes and Rotating Stripes", "A, B and C".
std::string titlesOf(unsigned kinds) {
    std::vector<std::string_view> titles;
    for (const KindName& name : kKindNames) {
        if ((kinds & name.kind) != 0)
            titles.push_back(name.title);
    }
    std::string text;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0)
            text += i + 1 == titles.size() ? " and " : ", ";
        text += titles[i];
    }
    return text;
}

std::string whereItApplies(unsigned kinds) {
    const bool single = (kinds & (kinds - 1)) == 0;
    return (single ? "it applies only to " : "it applies to ") + titlesOf(kinds);
}

}  // namespace

Status checkAnimationOptionsApply(const AnimationOptions& options) {
    const KindName* chosen = nullptr;
    for (const KindName& name : kKindNames) {
        if (name.option == options.kind)
            chosen = &name;
    }
    for (const OptionUse& use : optionUses()) {
        if (!use.given(options))
            continue;
        if (chosen == nullptr) {
            if (use.kinds == kEvery)
                return Error{std::string(use.name) + " needs --animation"};
            return Error{std::string(use.name) + " needs --animation; " +
                         whereItApplies(use.kinds)};
        }
        if ((use.kinds & chosen->kind) == 0) {
            return Error{std::string(use.name) + " does not apply to " +
                         std::string(chosen->title) + "; " + whereItApplies(use.kinds)};
        }
    }
    return Status::ok();
}

}  // namespace plaxon
