#pragma once

#include "gui/anim/stripes/StripesDialog.h"

namespace plaxon {

class MovingStripesGen;

// "Moving Stripes": the settings of the moving stripes, written into the document's
// generator as they change, with "Tile" to fit the frame to the pattern.
class AnimMovingStripes : public StripesDialog {
    Q_OBJECT

public:
    AnimMovingStripes(AnimationHost& host, QWidget* parent = nullptr);

protected:
    GeneratorBase& generator() override;
    // The flag a save used was the one before the click; the box is read again after it.
    void afterSave() override;

private:
    void tile();

    MovingStripesGen& gen_;
    QLineEdit* angleEdit_ = nullptr;
};

}  // namespace plaxon
