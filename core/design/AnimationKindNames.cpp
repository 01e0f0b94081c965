/*
 * Gives each animation kind its name and title and finds a kind by name, all from one constant
 * table. Lookups by kind share a linear search, whose null result the callers turn into an empty
 * view. The table's order is also the order of the kind list.
 */
#include "core/design/AnimationKindNames.h"

#include <array>

namespace plaxon {

namespace {

struct KindNaming {
    AnimationKind kind;
    std::string_view name;
    std::string_view title;
};

// A sixth row would not compile, but with a row too few the last entry would be value-initialized,
// with an empty name that an empty search text matches.
constexpr std::array<KindNaming, 5> kNamings{{
    {AnimationKind::MovingStripes, "moving-stripes", "Moving Stripes"},
    {AnimationKind::RotatingStripes, "rotating-stripes", "Rotating Stripes"},
    {AnimationKind::BlinkingClouds, "blinking-clouds", "Blinking Clouds"},
    {AnimationKind::FlowingClouds, "flowing-clouds", "Flowing Clouds"},
    {AnimationKind::DynamicPicture, "dynamic-picture", "Dynamic Picture"},
}};

const KindNaming* namingOf(AnimationKind kind) {
    for (const KindNaming& naming : kNamings) {
        if (naming.kind == kind)
            return &naming;
    }
    return nullptr;
}

}  // namespace

const std::vector<AnimationKind>& animationKinds() {
    static const std::vector<AnimationKind> kinds = [] {
        std::vector<AnimationKind> all;
        for (const KindNaming& naming : kNamings)
            all.push_back(naming.kind);
        return all;
    }();
    return kinds;
}

std::string_view kindName(AnimationKind kind) {
    const KindNaming* naming = namingOf(kind);
    return naming ? naming->name : std::string_view();
}

std::string_view kindTitle(AnimationKind kind) {
    const KindNaming* naming = namingOf(kind);
    return naming ? naming->title : std::string_view();
}

// Compares the whole name, case included: "moving-stripes" is found, "Moving Stripes" is not.
std::optional<AnimationKind> kindNamed(std::string_view name) {
    for (const KindNaming& naming : kNamings) {
        if (naming.name == name)
            return naming.kind;
    }
    return std::nullopt;
}

}  // namespace plaxon
