#include "gui/anim/CellPatternCommand.h"

#include <QLineEdit>

#include "core/cellpattern/CellPatternSteps.h"
#include "core/design/Design.h"
#include "core/table/TableModel.h"
#include "gui/anim/AnimationHost.h"
#include "gui/cellpattern/CellPattern.h"
#include "gui/cellpattern/RectCellPattern.h"
#include "gui/cellpattern/RoundRectCellPattern.h"
#include "gui/table/TablePage.h"

namespace plaxon {

namespace {

void choosePattern(AnimationHost& host, AnimationKind kind, GeneratorBase& generator,
                   QLineEdit* widthEdit, QLineEdit* heightEdit, QWidget* parent) {
    host.setCurrentKind(kind);
    TablePage& table = host.table();
    copyTableInto(table.model(), generator);

    // Cancel, in the chooser or in a shape dialog after it, leaves the pattern as it was: the
    // page keeps its cell layer and the frames keep being cut as before.
    const bool hadCellPattern = table.model().hasCellPattern();
    const bool hadMask = generator.maskFlag();
    const auto keepPatternAsItWas = [&] {
        table.model().setHasCellPattern(hadCellPattern);
        generator.setMaskFlag(hadMask);
    };
    const std::optional<CellPatternSettings> current = host.cellPattern();
    CellPattern chooser(table, generator, host.programDirectory(), parent);
    if (current)
        chooser.showCurrent(*current);
    if (chooser.exec() != QDialog::Accepted) {
        keepPatternAsItWas();
        return;
    }
    if (chooser.selection() == CellPattern::RoundRectItem) {
        RoundRectCellPattern shape(table, generator, parent);
        if (current && current->pattern == kRoundRectPattern)
            shape.showCurrent(*current);
        if (shape.exec() != QDialog::Accepted) {
            keepPatternAsItWas();
            return;
        }
        CellPatternSettings chosen = defaultCellPattern(kRoundRectPattern);
        chosen.border = shape.border();
        chosen.radius = shape.radius();
        chosen.margin = shape.margin();
        chosen.separateFile = chooser.separateFile();
        host.cellPatternChosen(chosen);
    } else if (chooser.selection() == CellPattern::RectangleItem) {
        RectCellPattern shape(table, generator, parent);
        if (current && current->pattern == kRectanglePattern)
            shape.showCurrent(*current);
        if (shape.exec() != QDialog::Accepted) {
            keepPatternAsItWas();
            return;
        }
        CellPatternSettings chosen = defaultCellPattern(kRectanglePattern);
        chosen.border = shape.border();
        chosen.margin = shape.margin();
        chosen.separateFile = chooser.separateFile();
        host.cellPatternChosen(chosen);
    } else if (chooser.selection() == CellPattern::NoPatternItem) {
        host.cellPatternChosen(std::nullopt);
    } else {
        CellPatternSettings chosen = defaultCellPattern(chooser.chosenBitmap());
        chosen.separateFile = chooser.separateFile();
        host.cellPatternChosen(chosen);
    }

    if (table.model().hasCellPattern())
        return;
    if (widthEdit)
        widthEdit->setText(table.widthText());
    if (heightEdit)
        heightEdit->setText(table.heightText());
    fitAnimationToTable(table.model(), generator);
}

}  // namespace

void runCellPatternCommand(AnimationHost& host, AnimationKind kind, GeneratorBase& generator,
                           QLineEdit* widthEdit, QLineEdit* heightEdit, QWidget* parent) {
    // Undo takes back the pattern and the size it forced together.
    host.asOneStep([&] { choosePattern(host, kind, generator, widthEdit, heightEdit, parent); });
}

}  // namespace plaxon
