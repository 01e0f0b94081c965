#pragma once

#include "gui/anim/stripes/StripesDialog.h"

namespace plaxon {

class RotatingStripesGen;

// "Rotating Stripes": the settings of the pinwheel, written into the document's
// generator as they change, with "Fit to Cell" to size it to one table cell.
class AnimRotatingStripes : public StripesDialog {
    Q_OBJECT

public:
    AnimRotatingStripes(AnimationHost& host, QWidget* parent = nullptr);

protected:
    GeneratorBase& generator() override;

private:
    void fitToCell();

    RotatingStripesGen& gen_;
};

}  // namespace plaxon
