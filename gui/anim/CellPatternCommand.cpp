#include "gui/anim/CellPatternCommand.h"

#include <QLineEdit>

#include "core/cellpattern/CellPatternSteps.h"
#include "gui/app/TableWorkspace.h"
#include "gui/cellpattern/CellPattern.h"
#include "gui/cellpattern/RectCellPattern.h"
#include "gui/cellpattern/RoundRectCellPattern.h"
#include "gui/table/TablePro.h"

namespace plaxon {

void runCellPatternCommand(TableSession& session, AnimationKind kind, GeneratorBase& generator,
                           QLineEdit* widthEdit, QLineEdit* heightEdit, QWidget* parent) {
    session.setCurrentKind(kind);
    TablePro& panel = *session.panel();
    copyTableInto(panel.model(), generator);

    CellPattern chooser(session, generator, parent);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // A cancelled shape dialog still leaves the choices the chooser made.
    if (chooser.selection() == CellPattern::RoundRectItem) {
        RoundRectCellPattern shape(session, generator, parent);
        shape.exec();
    } else if (chooser.selection() == CellPattern::RectangleItem) {
        RectCellPattern shape(session, generator, parent);
        shape.exec();
    }

    if (panel.model().hasCellPattern())
        return;
    if (widthEdit)
        widthEdit->setText(panel.widthEdit()->text());
    if (heightEdit)
        heightEdit->setText(panel.heightEdit()->text());
    fitAnimationToTable(panel.model(), generator);
}

}  // namespace plaxon
