/*
 * Asks for the two measurements of a rectangle pattern and builds the mask from them on OK. The
 * fields start with defaults, which showCurrent can replace with the table's own values. Their
 * text is the only place the measurements are kept: accept and the getters read it anew each time.
 */
#include "gui/cellpattern/RectCellPattern.h"

#include <QLineEdit>

#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/design/Design.h"
#include "gui/cellpattern/ShapeFields.h"
#include "gui/ui/AccessKeys.h"
#include "gui/ui/DialogUnits.h"

namespace plaxon {

RectCellPattern::RectCellPattern(TablePage& table, GeneratorBase& generator, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      table_(table),
      generator_(generator) {
    setObjectName(QStringLiteral("rectCellPattern"));
    setWindowTitle(QStringLiteral("Rectangle Cell Pattern"));
    const DialogUnits du(*this);
    setFixedSize(du.x(186), du.y(93));
    borderEdit_ = addShapeField(*this, du, "borderEdit", "border", "Border:", {67, 18, 40, 14},
                                kDefaultPatternBorder);
    marginEdit_ = addShapeField(*this, du, "marginEdit", "margin",
                                "Outer Margin:", {66, 42, 40, 14}, kDefaultRectangleMargin);
    // The buttons are 50 units wide, so they end at 179 of the dialog's 186 units.
    addOkCancel(*this, du, 129);
    assignAccessKeys(*this);
}

void RectCellPattern::showCurrent(const CellPatternSettings& current) {
    borderEdit_->setText(QString::number(current.border));
    marginEdit_->setText(QString::number(current.margin));
}

RectCellPattern::~RectCellPattern() = default;

// The mask has to be built before finishShape, which writes the pattern file from the generator.
// The dialog closes even when building failed, after the message.
void RectCellPattern::accept() {
    const Status built = MaskBuilder(generator_)
                             .buildRectangles(fieldNumber(*borderEdit_), fieldNumber(*marginEdit_));
    finishShape(*this, table_, generator_, built);
    QDialog::accept();
}

int RectCellPattern::border() const {
    return fieldNumber(*borderEdit_);
}

int RectCellPattern::margin() const {
    return fieldNumber(*marginEdit_);
}

}  // namespace plaxon
