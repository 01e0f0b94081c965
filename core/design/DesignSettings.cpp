#include "core/design/DesignSettings.h"

#include <limits>

#include "core/base/OutputSettings.h"
#include "core/design/AnimationKinds.h"

namespace plaxon {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kSeedMax = std::numeric_limits<std::uint32_t>::max();

constexpr KindSet kMoving = kindBit(AnimationKind::MovingStripes);
constexpr KindSet kRotating = kindBit(AnimationKind::RotatingStripes);
constexpr KindSet kBlinking = kindBit(AnimationKind::BlinkingClouds);
constexpr KindSet kFlowing = kindBit(AnimationKind::FlowingClouds);
constexpr KindSet kPicture = kindBit(AnimationKind::DynamicPicture);
constexpr KindSet kStripes = kMoving | kRotating;
constexpr KindSet kClouds = kBlinking | kFlowing;
constexpr KindSet kEvery = kStripes | kClouds | kPicture;

int intOf(const SettingValue& value) {
    return static_cast<int>(std::get<std::int64_t>(value));
}

DesignSetting tableNumber(std::string_view key, std::string_view option, int TableSettings::*field,
                          std::int64_t min, std::string_view help) {
    DesignSetting s;
    s.key = key;
    s.option = option;
    s.section = SettingSection::Table;
    s.min = min;
    s.max = kIntMax;
    s.help = help;
    s.get = [field](const Design& d) { return SettingValue(std::int64_t{d.table.*field}); };
    s.set = [field](Design& d, const SettingValue& v) { d.table.*field = intOf(v); };
    return s;
}

DesignSetting tableColor(std::string_view key, std::string_view option, Rgb TableSettings::*field,
                         std::string_view help) {
    DesignSetting s;
    s.key = key;
    s.option = option;
    s.type = SettingType::Color;
    s.section = SettingSection::Table;
    s.help = help;
    s.get = [field](const Design& d) { return SettingValue(d.table.*field); };
    s.set = [field](Design& d, const SettingValue& v) { d.table.*field = std::get<Rgb>(v); };
    return s;
}

DesignSetting animation(std::string_view key, std::string_view option, SettingType type,
                        KindSet kinds, std::string_view help) {
    DesignSetting s;
    s.key = key;
    s.option = option;
    s.type = type;
    s.section = SettingSection::Animation;
    s.kinds = kinds;
    s.colorList = ColorList::Animation;
    s.help = help;
    return s;
}

DesignSetting animationNumber(std::string_view key, std::string_view option, KindSet kinds,
                              int AnimationSettings::*field, std::int64_t min, std::int64_t max,
                              std::string_view help) {
    DesignSetting s = animation(key, option, SettingType::Number, kinds, help);
    s.min = min;
    s.max = max;
    s.get = [field](const Design& d) { return SettingValue(std::int64_t{d.animation.*field}); };
    s.set = [field](Design& d, const SettingValue& v) { d.animation.*field = intOf(v); };
    return s;
}

DesignSetting animationColor(std::string_view key, std::string_view option, KindSet kinds,
                             std::array<Rgb, 5> AnimationSettings::*colors, std::size_t index,
                             std::string_view group, std::string_view help) {
    DesignSetting s = animation(key, option, SettingType::Color, kinds, help);
    s.optionGroup = group;
    s.get = [colors, index](const Design& d) { return SettingValue((d.animation.*colors)[index]); };
    s.set = [colors, index](Design& d, const SettingValue& v) {
        (d.animation.*colors)[index] = std::get<Rgb>(v);
    };
    return s;
}

// The cell pattern's values, or the rectangle's initial ones before there is a pattern.
CellPatternSettings patternOf(const Design& d) {
    return d.cellPattern.value_or(defaultCellPattern(kRectanglePattern));
}

CellPatternSettings& patternIn(Design& d) {
    if (!d.cellPattern)
        d.cellPattern = defaultCellPattern(kRectanglePattern);
    return *d.cellPattern;
}

DesignSetting patternNumber(std::string_view key, std::string_view option, PatternUse patterns,
                            int CellPatternSettings::*field, std::string_view help) {
    DesignSetting s;
    s.key = key;
    s.option = option;
    s.section = SettingSection::CellPattern;
    s.patterns = patterns;
    s.min = kIntMin;
    s.max = kIntMax;
    s.help = help;
    s.get = [field](const Design& d) { return SettingValue(std::int64_t{patternOf(d).*field}); };
    s.set = [field](Design& d, const SettingValue& v) { patternIn(d).*field = intOf(v); };
    return s;
}

std::vector<DesignSetting> tableSettings() {
    using T = TableSettings;
    DesignSetting showCells;
    showCells.key = "showCells";
    showCells.option = "--hide-cells";
    showCells.type = SettingType::Flag;
    showCells.flagSets = false;
    showCells.oppositeOption = "--show-cells";
    showCells.help = "Clear \"Show Table Cells\"";
    showCells.get = [](const Design& d) { return SettingValue(d.table.showCells); };
    showCells.set = [](Design& d, const SettingValue& v) { d.table.showCells = std::get<bool>(v); };
    return {
        showCells,
        tableNumber("tableWidth", "--table-width", &T::tableWidth, 2, "Table width in pixels"),
        tableNumber("tableHeight", "--table-height", &T::tableHeight, 2, "Table height in pixels"),
        tableNumber("border", "--border", &T::border, 1, "Spacing between the cells in pixels"),
        tableNumber("rows", "--rows", &T::rows, 1, "Rows of cells"),
        tableNumber("columns", "--columns", &T::columns, 1, "Columns of cells"),
        tableColor("cellColor", "--cell-color", &T::cellColor, "Cell colour"),
        tableColor("pageColor", "--page-color", &T::pageColor, "Page colour"),
    };
}

DesignSetting formatSetting() {
    DesignSetting format = animation(
        "format", "--format", SettingType::Choice, kEvery,
        "File format of the animation and the cell pattern file: gif (NAME.gif), or webp "
        "(NAME.webp: the same frames exact, often many times smaller; every current browser "
        "shows it)");
    format.choices = {formatName(AnimationFormat::Gif), formatName(AnimationFormat::WebP)};
    format.get = [](const Design& d) {
        return SettingValue(std::string(formatName(d.animation.output.format)));
    };
    format.set = [](Design& d, const SettingValue& v) {
        d.animation.output.format = std::get<std::string>(v) == formatName(AnimationFormat::WebP)
                                        ? AnimationFormat::WebP
                                        : AnimationFormat::Gif;
    };
    return format;
}

// The kinds whose frames are one picture moved, so that the page can move it.
constexpr KindSet kMovedPicture = kMoving | kFlowing | kPicture;

DesignSetting motionSetting() {
    DesignSetting motion = animation(
        "motion", "--motion", SettingType::Choice, kMovedPicture,
        "How the page moves the animation: frames (every frame in NAME.gif or NAME.webp) or css "
        "(one picture, exact and far lighter, moved by the page's CSS: NAME.gif with gif when it "
        "has at most 255 colours, else NAME.png; NAME.webp with webp; a cut cell pattern is laid "
        "over the table as NAME-cell.gif). Moving Stripes must tile (Tile)");
    motion.choices = {motionName(Motion::Frames), motionName(Motion::Css)};
    motion.get = [](const Design& d) {
        return SettingValue(std::string(motionName(d.animation.output.motion)));
    };
    motion.set = [](Design& d, const SettingValue& v) {
        d.animation.output.motion =
            std::get<std::string>(v) == motionName(Motion::Css) ? Motion::Css : Motion::Frames;
    };
    return motion;
}

DesignSetting motionTimingSetting() {
    DesignSetting timing =
        animation("motionTiming", "--motion-timing", SettingType::Choice, kMovedPicture,
                  "CSS motion only: steps (each frame exactly as the frames show it) or smooth (a "
                  "continuous slide)");
    timing.choices = {timingName(MotionTiming::Steps), timingName(MotionTiming::Smooth)};
    timing.get = [](const Design& d) {
        return SettingValue(std::string(timingName(d.animation.output.timing)));
    };
    timing.set = [](Design& d, const SettingValue& v) {
        d.animation.output.timing = std::get<std::string>(v) == timingName(MotionTiming::Smooth)
                                        ? MotionTiming::Smooth
                                        : MotionTiming::Steps;
    };
    return timing;
}

DesignSetting qualitySetting() {
    DesignSetting quality =
        animation("quality", "--quality", SettingType::OptionalNumber, kEvery,
                  "WebP only: each changed box lossy at this quality where that is smaller "
                  "than lossless (a photo: about 35 dB PSNR at 80, 36 at 90); drawn "
                  "frames of few colours stay lossless, as lossy blurs their colours");
    quality.max = kMaxWebPQuality;
    quality.unsetMeaning = "lossless, every frame exact";
    quality.get = [](const Design& d) {
        return d.animation.output.quality ? SettingValue(std::int64_t{*d.animation.output.quality})
                                          : SettingValue();
    };
    quality.set = [](Design& d, const SettingValue& v) {
        if (const auto* number = std::get_if<std::int64_t>(&v))
            d.animation.output.quality = static_cast<int>(*number);
        else
            d.animation.output.quality.reset();
    };
    return quality;
}

std::vector<DesignSetting> animationSettings() {
    using A = AnimationSettings;
    DesignSetting dither =
        animation("dither", "--no-dither", SettingType::Flag, kEvery, "Clear \"Dither Colors\"");
    dither.flagSets = false;
    dither.oppositeOption = "--dither";
    dither.get = [](const Design& d) { return SettingValue(d.animation.output.dither); };
    dither.set = [](Design& d, const SettingValue& v) {
        d.animation.output.dither = std::get<bool>(v);
    };

    DesignSetting backgroundStripes =
        animation("backgroundStripes", "--background-stripes", SettingType::Flag, kStripes,
                  "Set \"Background Stripes\"");
    backgroundStripes.oppositeOption = "--no-background-stripes";
    backgroundStripes.get = [](const Design& d) {
        return SettingValue(d.animation.backgroundStripes);
    };
    backgroundStripes.set = [](Design& d, const SettingValue& v) {
        d.animation.backgroundStripes = std::get<bool>(v);
    };

    DesignSetting background =
        animation("backgroundColor", "--background-color", SettingType::Color, kStripes | kFlowing,
                  "Background colour");
    background.get = [](const Design& d) { return SettingValue(d.animation.backgroundColor); };
    background.set = [](Design& d, const SettingValue& v) {
        d.animation.backgroundColor = std::get<Rgb>(v);
    };

    DesignSetting seed = animation("seed", "--seed", SettingType::OptionalNumber, kClouds,
                                   "Seed of the clouds' random numbers");
    seed.max = kSeedMax;
    seed.unsetMeaning = "the time";
    seed.get = [](const Design& d) {
        return d.animation.seed ? SettingValue(std::int64_t{*d.animation.seed}) : SettingValue();
    };
    seed.set = [](Design& d, const SettingValue& v) {
        if (const auto* number = std::get_if<std::int64_t>(&v))
            d.animation.seed = static_cast<std::uint32_t>(*number);
        else
            d.animation.seed.reset();
    };

    DesignSetting picture = animation("picture", "--picture", SettingType::Text, kPicture,
                                      "Picture file of the dynamic picture");
    picture.get = [](const Design& d) { return SettingValue(d.animation.picture); };
    picture.set = [](Design& d, const SettingValue& v) {
        d.animation.picture = std::get<std::string>(v);
    };

    std::vector<DesignSetting> settings{
        animationNumber("width", "--width", kEvery, &A::width, 5, kIntMax,
                        "Animation width in pixels"),
        animationNumber("height", "--height", kEvery, &A::height, 5, kIntMax,
                        "Animation height in pixels"),
        dither,
        animationNumber("angle", "--angle", kMoving | kFlowing | kPicture, &A::angle, 0, kIntMax,
                        "Direction in degrees, 0 right, 90 up"),
        animationNumber("speed", "--speed", kStripes | kFlowing | kPicture, &A::speed, 1, kIntMax,
                        "Speed"),
        animationNumber("stripes", "--stripes", kStripes, &A::stripes, 1, 5, "Number of stripes"),
        animationNumber("stripeWidth", "--stripe-width", kStripes, &A::stripeWidth, 1, kIntMax,
                        "Stripe width"),
        animationNumber("stripeDistance", "--stripe-distance", kStripes, &A::stripeDistance, 0,
                        kIntMax, "Stripe distance"),
        backgroundStripes,
    };
    for (std::size_t i = 0; i < 5; ++i) {
        static constexpr std::string_view kKeys[] = {"stripeColor1", "stripeColor2", "stripeColor3",
                                                     "stripeColor4", "stripeColor5"};
        static constexpr std::string_view kOptions[] = {"--stripe-color1", "--stripe-color2",
                                                        "--stripe-color3", "--stripe-color4",
                                                        "--stripe-color5"};
        static constexpr std::string_view kHelps[] = {"Stripe colour 1", "Stripe colour 2",
                                                      "Stripe colour 3", "Stripe colour 4",
                                                      "Stripe colour 5"};
        settings.push_back(animationColor(kKeys[i], kOptions[i], kStripes, &A::stripeColors, i,
                                          "--stripe-color1 to --stripe-color5", kHelps[i]));
    }
    settings.push_back(background);
    settings.push_back(
        animationNumber("colorCount", "--colors", kClouds, &A::colors, 1, 5, "Number of colours"));
    settings.push_back(animationNumber("cloudSize", "--cloud-size", kClouds, &A::cloudSize, 0,
                                       kIntMax, "Cloud size"));
    settings.push_back(animationNumber("cloudBumps", "--cloud-bumps", kClouds, &A::cloudBumps, 0,
                                       kIntMax, "Cloud bumps"));
    settings.push_back(animationNumber("cloudSqueeze", "--cloud-squeeze", kClouds, &A::cloudSqueeze,
                                       0, kIntMax, "Cloud squeeze"));
    settings.push_back(animationNumber("cloudGradient", "--cloud-gradient", kFlowing,
                                       &A::cloudGradient, 0, kIntMax, "Cloud gradient"));
    settings.push_back(animationNumber("cloudDistance", "--cloud-distance", kFlowing,
                                       &A::cloudDistance, 0, kIntMax, "Cloud distance"));
    settings.push_back(animationNumber("cloudsPerSecond", "--clouds-per-second", kBlinking,
                                       &A::cloudsPerSecond, 1, kIntMax, "Clouds per second"));
    settings.push_back(animationNumber("colorShift", "--color-shift", kBlinking, &A::colorShift, 0,
                                       kIntMax, "Colour shift"));
    settings.push_back(animationNumber("length", "--length", kBlinking, &A::length, 1, kIntMax,
                                       "Animation length"));
    for (std::size_t i = 0; i < 5; ++i) {
        static constexpr std::string_view kKeys[] = {"cloudColor1", "cloudColor2", "cloudColor3",
                                                     "cloudColor4", "cloudColor5"};
        static constexpr std::string_view kOptions[] = {"--cloud-color1", "--cloud-color2",
                                                        "--cloud-color3", "--cloud-color4",
                                                        "--cloud-color5"};
        static constexpr std::string_view kHelps[] = {"Cloud colour 1", "Cloud colour 2",
                                                      "Cloud colour 3", "Cloud colour 4",
                                                      "Cloud colour 5"};
        settings.push_back(animationColor(kKeys[i], kOptions[i], kClouds, &A::cloudColors, i,
                                          "--cloud-color1 to --cloud-color5", kHelps[i]));
    }
    settings.push_back(seed);
    settings.push_back(picture);
    settings.push_back(formatSetting());
    settings.push_back(qualitySetting());
    settings.push_back(motionSetting());
    settings.push_back(motionTimingSetting());
    return settings;
}

std::vector<DesignSetting> cellPatternSettings() {
    using C = CellPatternSettings;
    DesignSetting pattern;
    pattern.key = "pattern";
    pattern.option = "--cell-pattern";
    pattern.type = SettingType::Text;
    pattern.section = SettingSection::CellPattern;
    pattern.help =
        "Limit the animation to a pattern in every cell: rect, roundrect, one of Plaxon's "
        "bitmaps by its name (circle, cross, diamond, dots, heart, ring, star) or a "
        "black-and-white bitmap file of your own (./circle for a file of that name)";
    pattern.get = [](const Design& d) { return SettingValue(patternOf(d).pattern); };
    pattern.set = [](Design& d, const SettingValue& v) {
        d.cellPattern = defaultCellPattern(std::get<std::string>(v));
    };

    DesignSetting separateFile;
    separateFile.key = "separateFile";
    separateFile.option = "--cell-file";
    separateFile.type = SettingType::Flag;
    separateFile.section = SettingSection::CellPattern;
    separateFile.oppositeOption = "--no-cell-file";
    separateFile.help =
        "Set \"Save Cell Pattern to a new Gif File\": write NAME-cell.gif and lay it over the "
        "animation instead of cutting the pattern into its frames";
    separateFile.get = [](const Design& d) { return SettingValue(patternOf(d).separateFile); };
    separateFile.set = [](Design& d, const SettingValue& v) {
        patternIn(d).separateFile = std::get<bool>(v);
    };

    return {
        pattern,
        patternNumber("border", "--pattern-border", PatternUse::Shapes, &C::border,
                      "Outline width of the shape"),
        patternNumber("margin", "--pattern-margin", PatternUse::Shapes, &C::margin,
                      "Gap between the shapes of neighbouring cells; 0 joins the outlines into a "
                      "grid"),
        patternNumber("radius", "--pattern-radius", PatternUse::RoundRect, &C::radius,
                      "Width and height of the ellipse rounding the corners"),
        separateFile,
    };
}

}  // namespace

const std::vector<DesignSetting>& designSettings() {
    static const std::vector<DesignSetting> settings = [] {
        std::vector<DesignSetting> all = tableSettings();
        for (auto* section : {&animationSettings, &cellPatternSettings}) {
            for (DesignSetting& setting : section())
                all.push_back(std::move(setting));
        }
        return all;
    }();
    return settings;
}

const DesignSetting* findSetting(SettingSection section, std::string_view key) {
    for (const DesignSetting& setting : designSettings()) {
        if (setting.section == section && setting.key == key)
            return &setting;
    }
    return nullptr;
}

bool settingApplies(const DesignSetting& setting, const Design& design) {
    switch (setting.section) {
        case SettingSection::Table:
            return true;
        case SettingSection::Animation:
            return design.kind != AnimationKind::None && setting.appliesTo(design.kind);
        case SettingSection::CellPattern:
            break;
    }
    if (!design.cellPattern)
        return false;
    switch (setting.patterns) {
        case PatternUse::Shapes:
            return isShapePattern(design.cellPattern->pattern);
        case PatternUse::RoundRect:
            return design.cellPattern->pattern == kRoundRectPattern;
        case PatternUse::Any:
            break;
    }
    return true;
}

std::string kindTitles(KindSet kinds) {
    std::vector<std::string_view> titles;
    for (const AnimationKind kind : animationKinds()) {
        if ((kinds & kindBit(kind)) != 0)
            titles.push_back(kindTitle(kind));
    }
    std::string text;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0)
            text += i + 1 == titles.size() ? " and " : ", ";
        text += titles[i];
    }
    return text;
}

}  // namespace plaxon
