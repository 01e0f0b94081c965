/*
 * Ties each animation kind to its name, its title and the function that makes its generator, in
 * one constant table that every lookup here walks. Searches by kind go through one helper that
 * gives null for a kind without a row, such as None, and the callers turn that into an empty view
 * or a null generator. The kind list is built from the same rows, so their order is the order
 * callers see.
 */
#include "core/design/AnimationKinds.h"

#include <array>

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"

namespace plaxon {

namespace {

struct KindEntry {
    AnimationKind kind;
    std::string_view name;
    std::string_view title;
    // A plain function pointer, so that the whole table can be constexpr.
    std::unique_ptr<GeneratorBase> (*make)();
};

template <class Generator>
std::unique_ptr<GeneratorBase> make() {
    return std::make_unique<Generator>();
}

// The one table of the kinds: the name and title each goes by, and how to make its generator.
constexpr std::array<KindEntry, 5> kKinds{{
    {AnimationKind::MovingStripes, "moving-stripes", "Moving Stripes", make<MovingStripesGen>},
    {AnimationKind::RotatingStripes, "rotating-stripes", "Rotating Stripes",
     make<RotatingStripesGen>},
    {AnimationKind::BlinkingClouds, "blinking-clouds", "Blinking Clouds", make<BlinkingCloudsGen>},
    {AnimationKind::FlowingClouds, "flowing-clouds", "Flowing Clouds", make<FlowingCloudsGen>},
    {AnimationKind::DynamicPicture, "dynamic-picture", "Dynamic Picture", make<DynamicPictureGen>},
}};

const KindEntry* entryOf(AnimationKind kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

}  // namespace

const std::vector<AnimationKind>& animationKinds() {
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid.
    static const std::vector<AnimationKind> kinds = [] {
        std::vector<AnimationKind> all;
        for (const KindEntry& entry : kKinds)
            all.push_back(entry.kind);
        return all;
    }();
    return kinds;
}

std::string_view kindName(AnimationKind kind) {
    const KindEntry* entry = entryOf(kind);
    return entry ? entry->name : std::string_view();
}

std::string_view kindTitle(AnimationKind kind) {
    const KindEntry* entry = entryOf(kind);
    return entry ? entry->title : std::string_view();
}

// Each call makes a new object that the caller owns; callers check for null, which a kind without
// a row gives.
std::unique_ptr<GeneratorBase> makeGenerator(AnimationKind kind) {
    const KindEntry* entry = entryOf(kind);
    return entry ? entry->make() : nullptr;
}

std::optional<AnimationKind> kindNamed(std::string_view name) {
    for (const KindEntry& entry : kKinds) {
        if (entry.name == name)
            return entry.kind;
    }
    return std::nullopt;
}

}  // namespace plaxon
