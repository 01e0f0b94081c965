/*
 * Supplies the default values of a design and moves them into and out of the objects that enforce
 * their limits. No limit is written here: clamping sets the values in a new table model and a new
 * generator, then reads back what those hold. The same round trip through the generator gives a
 * kind's default settings.
 */
#include "core/design/Design.h"

#include "core/cellpattern/CellPatternSteps.h"
#include "core/design/AnimationKinds.h"

namespace plaxon {

namespace {

// Both stripe dialogs start with a 120 × 120 animation, whatever their generator's own size.
constexpr int kStripesDialogSide = 120;

}  // namespace

TableModel TableSettings::toModel() const {
    TableModel model;
    applyTo(model);
    return model;
}

// The border is set after the width and height, so its setter meets the new size and not the one
// the model had before.
void TableSettings::applyTo(TableModel& model) const {
    model.setShowCells(showCells);
    model.setTableWidth(tableWidth);
    model.setTableHeight(tableHeight);
    model.setBorder(border);
    model.setRows(rows);
    model.setColumns(columns);
    model.setCellColor(cellColor);
    model.setPageColor(pageColor);
}

// Filled by position, so this order must match the fields of TableSettings; two swapped ints would
// still compile.
TableSettings TableSettings::fromModel(const TableModel& model) {
    return {model.showCells(), model.tableWidth(), model.tableHeight(), model.border(),
            model.rows(),      model.columns(),    model.cellColor(),   model.pageColor()};
}

CellPatternChoice CellPatternSettings::choice() const {
    return {pattern, border, margin, radius, separateFile};
}

CellPatternSettings defaultCellPattern(const std::string& pattern) {
    CellPatternSettings settings;
    settings.pattern = pattern;
    settings.border = kDefaultPatternBorder;
    settings.margin =
        pattern == kRoundRectPattern ? kDefaultRoundRectMargin : kDefaultRectangleMargin;
    settings.radius = kDefaultCornerRadius;
    return settings;
}

// A kind without a generator, such as None, gets plain default settings.
AnimationSettings defaultAnimationSettings(AnimationKind kind) {
    const std::unique_ptr<GeneratorBase> fresh = makeGenerator(kind);
    if (!fresh)
        return {};
    AnimationSettings settings = fresh->settings();
    if (kind == AnimationKind::MovingStripes || kind == AnimationKind::RotatingStripes) {
        settings.width = kStripesDialogSide;
        settings.height = kStripesDialogSide;
    }
    return settings;
}

// Starts from a full copy, so the cell pattern passes through as it is, and so do the animation
// settings when the kind has no generator.
Design clampedDesign(const Design& design) {
    Design clamped = design;
    clamped.table = TableSettings::fromModel(design.table.toModel());
    if (const std::unique_ptr<GeneratorBase> generator = makeGenerator(design.kind)) {
        generator->applySettings(design.animation);
        clamped.animation = generator->settings();
    }
    return clamped;
}

// Without an animation the settings' own format is ignored, whatever it says.
AnimationFormat imageFormatOf(const Design& design) {
    return design.kind == AnimationKind::None ? AnimationFormat::Gif
                                              : design.animation.output.format;
}

Design defaultDesign(AnimationKind kind) {
    Design design;
    design.kind = kind;
    design.animation = defaultAnimationSettings(kind);
    return design;
}

}  // namespace plaxon
