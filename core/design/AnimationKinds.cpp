#include "core/design/AnimationKinds.h"

#include <array>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"

namespace plaxon {

namespace {

struct KindNaming {
    AnimationKind kind;
    std::string_view name;
    std::string_view title;
    std::unique_ptr<GeneratorBase> (*make)();
};

template <class Generator>
std::unique_ptr<GeneratorBase> make() {
    return std::make_unique<Generator>();
}

// THE table of the kinds.
constexpr std::array<KindNaming, 5> kNamings{{
    {AnimationKind::MovingStripes, "moving-stripes", "Moving Stripes", make<MovingStripesGen>},
    {AnimationKind::RotatingStripes, "rotating-stripes", "Rotating Stripes",
     make<RotatingStripesGen>},
    {AnimationKind::BlinkingClouds, "blinking-clouds", "Blinking Clouds", make<BlinkingCloudsGen>},
    {AnimationKind::FlowingClouds, "flowing-clouds", "Flowing Clouds", make<FlowingCloudsGen>},
    {AnimationKind::DynamicPicture, "dynamic-picture", "Dynamic Picture", make<DynamicPictureGen>},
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

std::unique_ptr<GeneratorBase> makeGenerator(AnimationKind kind) {
    const KindNaming* naming = namingOf(kind);
    return naming ? naming->make() : nullptr;
}

std::optional<AnimationKind> kindNamed(std::string_view name) {
    for (const KindNaming& naming : kNamings) {
        if (naming.name == name)
            return naming.kind;
    }
    return std::nullopt;
}

}  // namespace plaxon
