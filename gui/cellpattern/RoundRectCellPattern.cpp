/*
 * Asks for the three measurements of a rounded rectangle pattern and builds the mask from them on
 * OK. The constructor fills the fields with defaults, and showCurrent may overwrite them before
 * the user edits. accept parses the text, builds into the generator and leaves the file, any
 * failure message and the page to finishShape.
 */
#include "gui/cellpattern/RoundRectCellPattern.h"

#include <QLineEdit>

#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/design/Design.h"
#include "gui/cellpattern/ShapeFields.h"
#include "gui/ui/AccessKeys.h"
#include "gui/ui/DialogUnits.h"

namespace plaxon {

RoundRectCellPattern::RoundRectCellPattern(TablePage& table, GeneratorBase& generator,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      table_(table),
      generator_(generator) {
    setObjectName(QStringLiteral("roundRectCellPattern"));
    setWindowTitle(QStringLiteral("Rounded Rectangle Cell Pattern"));
    const DialogUnits du(*this);
    setFixedSize(du.x(196), du.y(93));
    borderEdit_ = addShapeField(*this, du, "borderEdit", "border", "Border:", {67, 17, 40, 14},
                                kDefaultPatternBorder);
    // The tooltip is looked up under the setting "radius", although the field itself is named for
    // the corner.
    cornerEdit_ = addShapeField(*this, du, "cornerEdit", "radius",
                                "Corner Radius:", {67, 39, 40, 14}, kDefaultCornerRadius);
    marginEdit_ = addShapeField(*this, du, "marginEdit", "margin",
                                "Outer Margin:", {67, 61, 40, 14}, kDefaultRoundRectMargin);
    // 139 + 50 leaves 7 of the 196 units free at the right edge.
    addOkCancel(*this, du, 139);
    assignAccessKeys(*this);
}

void RoundRectCellPattern::showCurrent(const CellPatternSettings& current) {
    borderEdit_->setText(QString::number(current.border));
    cornerEdit_->setText(QString::number(current.radius));
    marginEdit_->setText(QString::number(current.margin));
}

RoundRectCellPattern::~RoundRectCellPattern() = default;

// The three numbers are plain ints in the order border, radius, margin; a swap would compile and
// draw a different shape. The dialog closes whatever the outcome.
void RoundRectCellPattern::accept() {
    const Status built = MaskBuilder(generator_)
                             .buildRoundRects(fieldNumber(*borderEdit_), fieldNumber(*cornerEdit_),
                                              fieldNumber(*marginEdit_));
    finishShape(*this, table_, generator_, built);
    QDialog::accept();
}

int RoundRectCellPattern::border() const {
    return fieldNumber(*borderEdit_);
}

// Parses the field's current text, so after closing it gives the same number accept built with.
int RoundRectCellPattern::radius() const {
    return fieldNumber(*cornerEdit_);
}

int RoundRectCellPattern::margin() const {
    return fieldNumber(*marginEdit_);
}

}  // namespace plaxon
