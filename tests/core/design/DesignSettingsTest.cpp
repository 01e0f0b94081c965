#include "core/design/DesignSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/design/AnimationKinds.h"
#include "tests/support/DesignSamples.h"

namespace plaxon {
namespace {

TEST(DesignSettingsTable, KeysAndOptionsAreUniqueAndWellFormed) {
    std::set<std::string> keys;
    std::set<std::string_view> options;
    for (const DesignSetting& setting : designSettings()) {
        const std::string key =
            std::to_string(static_cast<int>(setting.section)) + "." + std::string(setting.key);
        EXPECT_TRUE(keys.insert(key).second) << key;
        EXPECT_TRUE(options.insert(setting.option).second) << setting.option;
        EXPECT_EQ(setting.option.rfind("--", 0), 0u) << setting.option;
        EXPECT_FALSE(setting.help.empty()) << setting.option;
        EXPECT_LE(setting.min, setting.max) << setting.option;
        EXPECT_EQ(findSetting(setting.section, setting.key), &setting);
        if (setting.section == SettingSection::Animation) {
            EXPECT_NE(setting.kinds, 0u) << setting.option;
        }
    }
}

// What a kind's dialog has: the settings the table gives it, no more, no fewer.
TEST(DesignSettingsTable, EachKindHasItsDialogsFields) {
    const auto keysOf = [](AnimationKind kind) {
        std::set<std::string_view> keys;
        for (const DesignSetting& setting : designSettings()) {
            if (setting.section == SettingSection::Animation && setting.appliesTo(kind))
                keys.insert(setting.key);
        }
        return keys;
    };
    EXPECT_EQ(keysOf(AnimationKind::DynamicPicture),
              (std::set<std::string_view>{"width", "height", "dither", "angle", "speed", "picture",
                                          "format", "quality", "motion", "motionTiming"}));
    EXPECT_EQ(keysOf(AnimationKind::BlinkingClouds).size(), 18u);
    EXPECT_TRUE(keysOf(AnimationKind::FlowingClouds).contains("cloudGradient"));
    EXPECT_FALSE(keysOf(AnimationKind::RotatingStripes).contains("angle"));
    EXPECT_TRUE(keysOf(AnimationKind::MovingStripes).contains("angle"));
    // Only frames that are one picture moved can be moved by the page.
    EXPECT_TRUE(keysOf(AnimationKind::MovingStripes).contains("motion"));
    EXPECT_FALSE(keysOf(AnimationKind::RotatingStripes).contains("motion"));
    EXPECT_FALSE(keysOf(AnimationKind::BlinkingClouds).contains("motion"));
}

TEST(DesignSettingsTable, KindTitlesAreListedInWords) {
    EXPECT_EQ(kindTitles(kindBit(AnimationKind::DynamicPicture)), "Dynamic Picture");
    EXPECT_EQ(
        kindTitles(kindBit(AnimationKind::MovingStripes) | kindBit(AnimationKind::RotatingStripes)),
        "Moving Stripes and Rotating Stripes");
    EXPECT_EQ(
        kindTitles(kindBit(AnimationKind::MovingStripes) | kindBit(AnimationKind::FlowingClouds) |
                   kindBit(AnimationKind::DynamicPicture)),
        "Moving Stripes, Flowing Clouds and Dynamic Picture");
}

class GeneratorSettingsTest : public testing::TestWithParam<AnimationKind> {};

// A generator set from settings within the setters' limits holds exactly those settings.
TEST_P(GeneratorSettingsTest, SettingsGoInAndComeBackOut) {
    const test::TestDir folder;
    const AnimationKind kind = GetParam();
    const Design design = test::sampleDesign(kind, test::SamplePattern::None, folder);
    const auto generator = makeGenerator(kind);
    ASSERT_NE(generator, nullptr);
    generator->applySettings(design.animation);
    EXPECT_EQ(generator->settings(), design.animation);
}

TEST_P(GeneratorSettingsTest, DefaultsAreWhatTheDialogStartsWith) {
    const AnimationKind kind = GetParam();
    const AnimationSettings defaults = defaultAnimationSettings(kind);
    EXPECT_TRUE(defaults.output.dither);
    EXPECT_FALSE(defaults.seed.has_value());
    const bool stripes =
        kind == AnimationKind::MovingStripes || kind == AnimationKind::RotatingStripes;
    EXPECT_EQ(defaults.width, stripes ? 120 : 200);
    EXPECT_EQ(defaults.height, stripes ? 120 : 200);
}

// Values beyond the setters' limits are held as the setters hold them.
TEST_P(GeneratorSettingsTest, ClampedDesignHoldsWhatTheSettersKeep) {
    const AnimationKind kind = GetParam();
    Design design = defaultDesign(kind);
    design.animation.width = -4;
    design.table.rows = 0;
    design.table.border = 900;
    const Design clamped = clampedDesign(design);
    EXPECT_EQ(clamped.animation.width, 5);
    EXPECT_EQ(clamped.table.rows, 1);
    EXPECT_EQ(clamped.table.border, 100);  // half the default table's height
    EXPECT_EQ(clampedDesign(clamped), clamped);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GeneratorSettingsTest, testing::ValuesIn(animationKinds()),
                         [](const auto& param) { return test::kindTestName(param.param); });

TEST(AnimationKindNames, NamesAndKindsAgree) {
    for (const AnimationKind kind : animationKinds())
        EXPECT_EQ(kindNamed(kindName(kind)), kind);
    EXPECT_EQ(kindNamed("waves"), std::nullopt);
    EXPECT_EQ(kindNamed(""), std::nullopt);
    EXPECT_EQ(kindName(AnimationKind::None), "");
}

}  // namespace
}  // namespace plaxon
