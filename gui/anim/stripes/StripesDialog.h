#pragma once

#include <QRect>
#include <array>

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class StripesGenBase;

// The rows the moving and the rotating stripes dialogs share, each at its own place: the
// number of stripes, their width and distance, "Background Stripes", the background and five
// stripe colours, and the speed.
class StripesDialog : public AnimationDialog {
    Q_OBJECT

protected:
    using AnimationDialog::AnimationDialog;

    // Where the shared rows go, in dialog units; each label sits left of its field.
    struct Layout {
        QRect countList;
        QRect stripeWidth;
        QRect distance;
        QRect backgroundStripes;
        QRect speed;
        // The background colour, then stripe colours 1 to 5.
        std::array<QRect, 6> colorBoxes;
    };
    // The fields whose initial texts each dialog writes in its own order.
    struct Fields {
        QLineEdit* stripeWidth;
        QLineEdit* distance;
        QLineEdit* speed;
    };

    Fields addStripesRows(StripesGenBase& gen, const Layout& at);
    // Shows what `gen` holds in the shared rows, the size fields and "Dither Colors".
    void showStripesSettings(const StripesGenBase& gen);
};

}  // namespace plaxon
