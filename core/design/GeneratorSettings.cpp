/*
 * Carries settings between AnimationSettings and the generator classes, choosing the class by
 * AnimationKind. makeGenerator creates a generator, applySettings fills it, renderAnimation saves
 * with it and settingsOf reads it back. The read and write helpers form pairs that must cover the
 * same fields, or a setting is lost on the way there and back. Apart from None, the kind passed
 * along must match the generator's real class, because the casts are to references and throw
 * std::bad_cast otherwise. A new kind needs a case in each of the four switches.
 */
#include "core/design/GeneratorSettings.h"

#include "core/anim/clouds/BlinkingCloudsGen.h"
#include "core/anim/clouds/FlowingCloudsGen.h"
#include "core/anim/picture/DynamicPictureGen.h"
#include "core/anim/stripes/MovingStripesGen.h"
#include "core/anim/stripes/RotatingStripesGen.h"

namespace plaxon {

namespace {

// Handles what both stripe generators share through StripesGenBase. The angle is missing because
// only moving stripes have one; settingsOf adds it.
void readStripes(const StripesGenBase& gen, AnimationSettings& s) {
    s.speed = gen.speed();
    s.stripes = gen.stripeCount();
    s.stripeWidth = gen.stripeWidth();
    s.stripeDistance = gen.stripeDistance();
    s.backgroundStripes = gen.backgroundStripes();
    s.backgroundColor = gen.backgroundColor();
    // Generators count colours from 1 and the array from 0, so colour 1 goes to index 0. Every
    // colour is copied, not only the first `stripes` of them, so colours not in use survive.
    for (int number = 1; number <= kMaxStripeColors; ++number)
        s.stripeColors[static_cast<std::size_t>(number - 1)] = gen.stripeColor(number);
}

// The counterpart of readStripes. A field added to one has to be added to the other.
void writeStripes(const AnimationSettings& s, StripesGenBase& gen) {
    gen.setSpeed(s.speed);
    gen.setStripeCount(s.stripes);
    gen.setStripeWidth(s.stripeWidth);
    gen.setStripeDistance(s.stripeDistance);
    gen.setBackgroundStripes(s.backgroundStripes);
    gen.setBackgroundColor(s.backgroundColor);
    // stripeColors has five entries, so kMaxStripeColors must not be larger than that.
    for (int number = 1; number <= kMaxStripeColors; ++number)
        gen.setStripeColor(number, s.stripeColors[static_cast<std::size_t>(number - 1)]);
}

// A template because each cloud class brings its own kColorCount. That count must not exceed the
// size of cloudColors.
template <class Gen>
void readCloudColors(const Gen& gen, AnimationSettings& s) {
    for (int number = 1; number <= Gen::kColorCount; ++number)
        s.cloudColors[static_cast<std::size_t>(number - 1)] = gen.cloudColor(number);
}

template <class Gen>
void writeCloudColors(const AnimationSettings& s, Gen& gen) {
    for (int number = 1; number <= Gen::kColorCount; ++number)
        gen.setCloudColor(number, s.cloudColors[static_cast<std::size_t>(number - 1)]);
}

// A seed set for the next saves wins; otherwise the one the last save drew with, once there
// was one.
template <class Gen>
std::optional<std::uint32_t> seedOf(const Gen& gen) {
    if (gen.seed())
        return gen.seed();
    // A last seed of 0 means that there is none. With no seed set and a last seed of 7 the result
    // is 7; with neither it is empty.
    if (gen.lastSeed() != 0)
        return gen.lastSeed();
    return std::nullopt;
}

// Fields that blinking clouds lack, such as angle, speed and background colour, are left as they
// were in `s`.
void readBlinking(const BlinkingCloudsGen& gen, AnimationSettings& s) {
    s.colors = gen.colorCount();
    s.cloudSize = gen.cloudSize();
    s.cloudBumps = gen.cloudBumps();
    s.cloudSqueeze = gen.cloudSqueeze();
    s.cloudsPerSecond = gen.cloudsPerSecond();
    s.colorShift = gen.colorShift();
    s.length = gen.animationLength();
    readCloudColors(gen, s);
    // After a save this may be the seed that was drawn with. Writing these settings to a generator
    // then asks for that same seed again.
    s.seed = seedOf(gen);
}

void writeBlinking(const AnimationSettings& s, BlinkingCloudsGen& gen) {
    gen.setColorCount(s.colors);
    gen.setCloudSize(s.cloudSize);
    gen.setCloudBumps(s.cloudBumps);
    gen.setCloudSqueeze(s.cloudSqueeze);
    gen.setCloudsPerSecond(s.cloudsPerSecond);
    gen.setColorShift(s.colorShift);
    gen.setAnimationLength(s.length);
    writeCloudColors(s, gen);
    // The optional is passed on as it is, so an unset seed reaches the generator as unset and not
    // as 0.
    gen.setSeed(s.seed);
}

// Beyond what blinking clouds have, this reads angle, speed, gradient, distance and background
// colour; it has no clouds per second, colour shift or length.
void readFlowing(const FlowingCloudsGen& gen, AnimationSettings& s) {
    s.angle = gen.angle();
    s.speed = gen.speed();
    s.colors = gen.colorCount();
    s.cloudSize = gen.cloudSize();
    s.cloudBumps = gen.cloudBumps();
    s.cloudGradient = gen.cloudGradient();
    s.cloudSqueeze = gen.cloudSqueeze();
    s.cloudDistance = gen.cloudDistance();
    s.backgroundColor = gen.backgroundColor();
    readCloudColors(gen, s);
    s.seed = seedOf(gen);
}

// The counterpart of readFlowing, field for field, with the seed handed over last.
void writeFlowing(const AnimationSettings& s, FlowingCloudsGen& gen) {
    gen.setAngle(s.angle);
    gen.setSpeed(s.speed);
    gen.setColorCount(s.colors);
    gen.setCloudSize(s.cloudSize);
    gen.setCloudBumps(s.cloudBumps);
    gen.setCloudGradient(s.cloudGradient);
    gen.setCloudSqueeze(s.cloudSqueeze);
    gen.setCloudDistance(s.cloudDistance);
    gen.setBackgroundColor(s.backgroundColor);
    writeCloudColors(s, gen);
    gen.setSeed(s.seed);
}

}  // namespace

// Returns null for None, so callers must test the result. The switch has no default label, which
// lets a compiler warn about a kind without a case.
std::unique_ptr<GeneratorBase> makeGenerator(AnimationKind kind) {
    switch (kind) {
        case AnimationKind::MovingStripes:
            return std::make_unique<MovingStripesGen>();
        case AnimationKind::RotatingStripes:
            return std::make_unique<RotatingStripesGen>();
        case AnimationKind::BlinkingClouds:
            return std::make_unique<BlinkingCloudsGen>();
        case AnimationKind::FlowingClouds:
            return std::make_unique<FlowingCloudsGen>();
        case AnimationKind::DynamicPicture:
            return std::make_unique<DynamicPictureGen>();
        case AnimationKind::None:
            break;
    }
    return nullptr;
}

// Starts from default settings and fills in only what the kind has, so the other fields hold their
// defaults and not values from an earlier kind.
AnimationSettings settingsOf(const GeneratorBase& generator, AnimationKind kind) {
    AnimationSettings s;
    s.width = generator.width();
    s.height = generator.height();
    s.dither = generator.dither();
    s.format = generator.format();
    s.quality = generator.webpOptions().quality;
    switch (kind) {
        case AnimationKind::MovingStripes: {
            const auto& gen = dynamic_cast<const MovingStripesGen&>(generator);
            readStripes(gen, s);
            // Read here and not in readStripes, which sees only the shared base class.
            s.angle = gen.angle();
            break;
        }
        case AnimationKind::RotatingStripes:
            readStripes(dynamic_cast<const RotatingStripesGen&>(generator), s);
            break;
        case AnimationKind::BlinkingClouds:
            readBlinking(dynamic_cast<const BlinkingCloudsGen&>(generator), s);
            break;
        case AnimationKind::FlowingClouds:
            readFlowing(dynamic_cast<const FlowingCloudsGen&>(generator), s);
            break;
        case AnimationKind::DynamicPicture: {
            const auto& gen = dynamic_cast<const DynamicPictureGen&>(generator);
            s.angle = gen.angle();
            s.speed = gen.speed();
            s.picture = gen.pictureFileName();
            break;
        }
        case AnimationKind::None:
            break;
    }
    return s;
}

// The size and the other common values are set for every kind, None included; the switch then adds
// what belongs to one class.
void applySettings(const AnimationSettings& s, AnimationKind kind, GeneratorBase& generator) {
    generator.setWidth(s.width);
    generator.setHeight(s.height);
    generator.setDither(s.dither);
    generator.setFormat(s.format);
    generator.setWebPOptions(WebPOptions{s.quality});
    switch (kind) {
        case AnimationKind::MovingStripes: {
            auto& gen = dynamic_cast<MovingStripesGen&>(generator);
            writeStripes(s, gen);
            gen.setAngle(s.angle);
            break;
        }
        case AnimationKind::RotatingStripes:
            writeStripes(s, dynamic_cast<RotatingStripesGen&>(generator));
            break;
        case AnimationKind::BlinkingClouds:
            writeBlinking(s, dynamic_cast<BlinkingCloudsGen&>(generator));
            break;
        case AnimationKind::FlowingClouds:
            writeFlowing(s, dynamic_cast<FlowingCloudsGen&>(generator));
            break;
        case AnimationKind::DynamicPicture: {
            // The picture generator shares no helper with the others: its own values are just
            // angle, speed and file name, in the same set that settingsOf reads.
            auto& gen = dynamic_cast<DynamicPictureGen&>(generator);
            gen.setAngle(s.angle);
            gen.setSpeed(s.speed);
            gen.setPictureFileName(s.picture);
            break;
        }
        case AnimationKind::None:
            break;
    }
}

// Casts to the concrete class and calls its save, returning the result unchanged, errors included.
// Settings are not applied here, so applySettings has to come first.
Result<SaveSummary> renderAnimation(GeneratorBase& generator, AnimationKind kind,
                                    const SaveOptions& options) {
    switch (kind) {
        case AnimationKind::MovingStripes:
            return dynamic_cast<MovingStripesGen&>(generator).save(options);
        case AnimationKind::RotatingStripes:
            return dynamic_cast<RotatingStripesGen&>(generator).save(options);
        case AnimationKind::BlinkingClouds:
            return dynamic_cast<BlinkingCloudsGen&>(generator).save(options);
        case AnimationKind::FlowingClouds:
            return dynamic_cast<FlowingCloudsGen&>(generator).save(options);
        case AnimationKind::DynamicPicture:
            return dynamic_cast<DynamicPictureGen&>(generator).save(options);
        case AnimationKind::None:
            break;
    }
    // Having nothing to save is reported as an error, so a caller cannot take it for a written
    // animation.
    return Error{"There is no animation to save"};
}

}  // namespace plaxon
