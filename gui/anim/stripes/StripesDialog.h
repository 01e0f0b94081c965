#pragma once

#include <QRect>
#include <array>

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class StripesGenBase;

// The rows the moving and the rotating stripes dialogs share, each at its own place: the size,
// the number of stripes, their width and distance, "Background Stripes", the background and
// five stripe colours, and the speed; and the settings they start with.
class StripesDialog : public AnimationDialog {
    Q_OBJECT

protected:
    using AnimationDialog::AnimationDialog;

    // "Width:" and "Height:", in dialog units.
    void addSizeRows(QRect width, QRect height);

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
    void addStripesRows(StripesGenBase& gen, const Layout& at);
    // Ends the set-up of the shared rows, after the dialog's own: a reopened dialog shows what
    // `gen` holds, a new one types in the first settings.
    void showFirstSettings(const StripesGenBase& gen);

private:
    // Shows what `gen` holds in the shared rows, the size fields and "Dither Colors".
    void showStripesSettings(const StripesGenBase& gen);

    QLineEdit* stripeWidthEdit_ = nullptr;
    QLineEdit* distanceEdit_ = nullptr;
    QLineEdit* speedEdit_ = nullptr;
};

}  // namespace plaxon
