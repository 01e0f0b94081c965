/*
 * Adds a Fit to Cell button to the shared stripes dialog for the rotating stripes. The base class
 * supplies the size, stripe, colour and speed rows and connects them to gen_. fitToCell() takes
 * the cell size from the host's table model and types it into the size fields.
 */
#include "gui/anim/stripes/AnimRotatingStripes.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/anim/stripes/RotatingStripesGen.h"
#include "core/table/TableModel.h"
#include "gui/anim/AnimationHost.h"
#include "gui/table/TablePage.h"

namespace plaxon {

AnimRotatingStripes::AnimRotatingStripes(AnimationHost& host, QWidget* parent)
    : StripesDialog(host, AnimationKind::RotatingStripes, QStringLiteral("Rotating Stripes"),
                    "animRotatingStripes", parent),
      gen_(host.generatorFor<RotatingStripesGen>(AnimationKind::RotatingStripes)) {
    addSizeRows({83, 25, 40, 14}, {83, 49, 40, 14});

    // Layout's members must be initialised in the order of their declaration. The places differ
    // from those of the moving stripes, but the rows and their object names are the same.
    addStripesRows(gen_, {
                             .countList = {83, 73, 48, 58},
                             .stripeWidth = {83, 97, 40, 14},
                             .distance = {83, 121, 40, 14},
                             .backgroundStripes = {48, 145, 77, 10},
                             .speed = {83, 165, 40, 14},
                             .colorBoxes = {{{231, 25, 101, 79},
                                             {231, 47, 101, 79},
                                             {231, 69, 101, 80},
                                             {231, 91, 101, 79},
                                             {231, 113, 101, 83},
                                             {231, 135, 101, 78}}},
                         });
    addDitherBox({66, 187, 57, 10});
    connect(addButton("fitToCellButton", "Fit to Cell", {114, 218, 50, 14}), &QPushButton::clicked,
            this, &AnimRotatingStripes::fitToCell);
    addCommandButtons({174, 218, 75, 14}, {259, 218, 50, 14}, {319, 218, 50, 14});
    orderTabs(
        {"widthEdit",          "heightEdit",           "stripeCountList", "stripeWidthEdit",
         "stripeDistanceEdit", "backgroundStripesBox", "speedEdit",       "ditherBox",
         "backgroundColorBox", "stripeColor1Box",      "stripeColor2Box", "stripeColor3Box",
         "stripeColor4Box",    "stripeColor5Box",      "formatList",      "qualityEdit",
         "fitToCellButton",    "saveButton",           "closeButton",     "cellPatternButton"});

    // No field here lies outside the shared rows, so this call covers both a new and a reopened
    // dialog. It needs the size and stripes rows to exist already.
    showFirstSettings(gen_);
    settle();
}

GeneratorBase& AnimRotatingStripes::generator() {
    return gen_;
}

// The cell size is read at the time of the click, so a later change to the table does not alter
// the fields. A cell of 80 × 25 types "80" as the width and "25" as the height. gen_ is not
// touched directly; the size goes in through the fields.
void AnimRotatingStripes::fitToCell() {
    const TableModel& table = host().table().model();
    retype(*widthEdit(), QString::number(table.cellWidth()));
    retype(*heightEdit(), QString::number(table.cellHeight()));
    update();
}

}  // namespace plaxon
