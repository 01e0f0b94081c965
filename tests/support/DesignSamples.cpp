/*
 * Builds designs for tests by taking the defaults of an animation kind and moving settings away
 * from them. sampleDesign fills in the table, lets changeAnimation walk the list of settings, and
 * adds the cell pattern from patternOf. Pictures and bitmaps that a design names are written into
 * the caller's folder, which therefore has to last as long as the design is rendered. The name
 * functions turn the enum values into test name parts.
 */
#include "tests/support/DesignSamples.h"

#include <fstream>
#include <ostream>

#include "core/design/DesignFile.h"
#include "core/design/DesignSettings.h"
#include "tests/support/PatternFiles.h"

namespace plaxon::test {

namespace {

// A 64 × 64 binary PPM in two colours.
std::string writePicture(const TestDir& folder) {
    const std::string path = folder.file("tile.ppm");
    std::ofstream out(path, std::ios::binary);
    out << "P6\n64 64\n255\n";
    // Red is 200 in the left 32 columns and 20 in the right 32, while green and blue stay at 40
    // and 90.
    for (int i = 0; i < 64 * 64; ++i)
        out.put(static_cast<char>(i % 64 < 32 ? 200 : 20)).put(40).put(90);
    return path;
}

// Every animation setting of the kind moved off its default, within its limits.
void changeAnimation(Design& design, const TestDir& folder) {
    Rgb color = makeRgb(10, 20, 30);
    for (const DesignSetting& setting : designSettings()) {
        // Whether a setting applies is asked of the design as changed so far, so an earlier change
        // can bring in or rule out a later setting.
        if (setting.section != SettingSection::Animation || !settingApplies(setting, design))
            continue;
        // The samples stay GIF sets, whose files other tests name; WebP has tests of its own.
        if (setting.key == "format" || setting.key == "quality")
            continue;
        const SettingValue now = setting.get(design);
        switch (setting.type) {
            case SettingType::Number:
                // This is within limits only where the range spans at least 3, and a change only
                // where the default is not itself min + 3. Keep both in mind when a setting is
                // added.
                setting.set(design, SettingValue(setting.min + 3));
                break;
            case SettingType::Flag:
                setting.set(design, SettingValue(!std::get<bool>(now)));
                break;
            case SettingType::Color:
                setting.set(design, SettingValue(color));
                // Gives the next colour setting a different value, so that two swapped colours
                // show up: the first gets (10, 20, 30), the second (27, 29, 35).
                color += makeRgb(17, 9, 5);
                break;
            case SettingType::OptionalNumber:
                setting.set(design, SettingValue(std::int64_t{12345}));
                break;
            case SettingType::Text:
                // The text is taken as a picture's path, so the file has to exist. A second text
                // setting would get the same path, written anew.
                setting.set(design, SettingValue(writePicture(folder)));
                break;
            case SettingType::Choice:
                break;
        }
    }
    // Comes after the loop so that this small size holds whatever the loop set.
    design.animation.width = 30;
    design.animation.height = 20;
}

std::optional<CellPatternSettings> patternOf(SamplePattern pattern, const TestDir& folder) {
    switch (pattern) {
        case SamplePattern::None:
            return std::nullopt;
        case SamplePattern::CutRectangles: {
            CellPatternSettings rectangles = defaultCellPattern(kRectanglePattern);
            rectangles.border = 3;
            rectangles.margin = 1;
            return rectangles;
        }
        case SamplePattern::RoundRectFile: {
            CellPatternSettings rounded = defaultCellPattern(kRoundRectPattern);
            rounded.border = 2;
            rounded.margin = 4;
            rounded.radius = 12;
            rounded.separateFile = true;
            return rounded;
        }
        case SamplePattern::CutBitmap: {
            const std::string bitmap = folder.file("Dots.bmp");
            // Dark along the diagonal only, so a flipped or shifted bitmap looks different from
            // the right one.
            writeOneBitBmp(bitmap, 8, 8, [](int x, int y) { return x == y; });
            return defaultCellPattern(bitmap);
        }
    }
    return std::nullopt;
}

}  // namespace

Design sampleDesign(AnimationKind kind, SamplePattern pattern, const TestDir& folder) {
    Design design = defaultDesign(kind);
    // The values go by position and must follow the order of the table's members.
    design.table = {false, 90, 60, 3, 3, 2, makeRgb(200, 210, 220), makeRgb(1, 2, 3)};
    // Without an animation, that part of the design keeps its defaults, size included.
    if (kind != AnimationKind::None)
        changeAnimation(design, folder);
    design.cellPattern = patternOf(pattern, folder);
    return design;
}

// gtest accepts only letters, digits and underscores in parameter names, so these hold no spaces
// or dashes. Having no default label lets the compiler warn when a new kind is not handled.
std::string kindTestName(AnimationKind kind) {
    switch (kind) {
        case AnimationKind::MovingStripes:
            return "MovingStripes";
        case AnimationKind::RotatingStripes:
            return "RotatingStripes";
        case AnimationKind::BlinkingClouds:
            return "BlinkingClouds";
        case AnimationKind::FlowingClouds:
            return "FlowingClouds";
        case AnimationKind::DynamicPicture:
            return "DynamicPicture";
        case AnimationKind::None:
            break;
    }
    return "None";
}

std::string patternTestName(SamplePattern pattern) {
    switch (pattern) {
        case SamplePattern::CutRectangles:
            return "CutRectangles";
        case SamplePattern::RoundRectFile:
            return "RoundRectFile";
        case SamplePattern::CutBitmap:
            return "CutBitmap";
        case SamplePattern::None:
            break;
    }
    return "NoPattern";
}

}  // namespace plaxon::test

namespace plaxon {

// Lives in the namespace of Design because gtest finds PrintTo by argument-dependent lookup.
void PrintTo(const Design& design, std::ostream* os) {
    *os << designText(design, "design.plaxon");
}

}  // namespace plaxon
