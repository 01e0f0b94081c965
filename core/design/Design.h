#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/anim/AnimationKind.h"
#include "core/anim/AnimationSettings.h"
#include "core/base/AnimationFormat.h"
#include "core/base/Color.h"
#include "core/cellpattern/CellPatternChoice.h"
#include "core/table/TableModel.h"

namespace plaxon {

// The Table Properties panel's values.
struct TableSettings {
    bool showCells = true;
    int tableWidth = 450;
    int tableHeight = 200;
    int border = 5;
    int rows = 2;
    int columns = 3;
    Rgb cellColor = kWhite;
    Rgb pageColor = kWhite;

    // A model set through its clamping setters, the border after the size as in the panel.
    TableModel toModel() const;
    // Sets these values in `model` through its setters, leaving the rest of it as it is.
    void applyTo(TableModel& model) const;
    static TableSettings fromModel(const TableModel& model);

    bool operator==(const TableSettings&) const = default;
};

// A cell pattern as the shape dialogs and the bitmap chooser leave it.
struct CellPatternSettings {
    std::string pattern = kRectanglePattern;  // a shape's name or a bitmap file
    int border = 5;
    int margin = 0;
    int radius = 50;
    bool separateFile = false;

    CellPatternChoice choice() const;

    bool operator==(const CellPatternSettings&) const = default;
};

// The shape dialogs' initial measurements for `pattern` (a bitmap takes the rectangle's).
CellPatternSettings defaultCellPattern(const std::string& pattern);

// Everything a saved table is made from: re-rendering it gives the same page and images.
struct Design {
    TableSettings table;
    AnimationKind kind = AnimationKind::None;
    // As they were just before the render that made the animation, with the seed it used.
    AnimationSettings animation;
    std::optional<CellPatternSettings> cellPattern;

    bool operator==(const Design&) const = default;
};

// What a fresh generator of `kind` holds once its dialog has set it up.
AnimationSettings defaultAnimationSettings(AnimationKind kind);

// `design` as the table's and the generator's setters hold it: every value beyond their limits
// clamped (a design file holds only such values). Renders exactly as `design` does.
Design clampedDesign(const Design& design);

// The format of the design's images: its animation's, GIF without an animation.
AnimationFormat imageFormatOf(const Design& design);

// A design of the default table with `kind`'s default animation and no cell pattern.
Design defaultDesign(AnimationKind kind = AnimationKind::None);

}  // namespace plaxon
