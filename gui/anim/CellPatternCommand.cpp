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

void runCellPatternCommand(AnimationHost& host, AnimationKind kind, GeneratorBase& generator,
                           QLineEdit* widthEdit, QLineEdit* heightEdit, QWidget* parent) {
    host.setCurrentKind(kind);
    TablePage& table = host.table();
    copyTableInto(table.model(), generator);

    CellPattern chooser(table, generator, host.programDirectory(), parent);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // A cancelled shape dialog still leaves the choices the chooser made; the design keeps the
    // pattern it had.
    if (chooser.selection() == CellPattern::RoundRectItem) {
        RoundRectCellPattern shape(table, generator, parent);
        if (shape.exec() == QDialog::Accepted) {
            CellPatternSettings chosen = defaultCellPattern(kRoundRectPattern);
            chosen.border = shape.border();
            chosen.radius = shape.radius();
            chosen.margin = shape.margin();
            chosen.separateFile = chooser.separateFile();
            host.cellPatternChosen(chosen);
        }
    } else if (chooser.selection() == CellPattern::RectangleItem) {
        RectCellPattern shape(table, generator, parent);
        if (shape.exec() == QDialog::Accepted) {
            CellPatternSettings chosen = defaultCellPattern(kRectanglePattern);
            chosen.border = shape.border();
            chosen.margin = shape.margin();
            chosen.separateFile = chooser.separateFile();
            host.cellPatternChosen(chosen);
        }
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

}  // namespace plaxon
