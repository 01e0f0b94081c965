#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

#include "core/base/Color.h"

namespace plaxon {

// The drop-down of every colour field: a swatch left, the colour's name right, and "Custom..."
// for any other colour through the colour dialog. The closed field always shows the colour in
// use, by its name or, for a custom colour, as #rrggbb. Owners react to `activated` (the
// user's choice, also of the same item again) and call chooseColor with their own colour list.
class CColorBox : public QComboBox {
    Q_OBJECT

public:
    // Asks the user for a colour starting at `initial`; nothing when cancelled.
    using CustomColorChooser = std::function<std::optional<Rgb>(Rgb initial)>;

    explicit CColorBox(QWidget* parent = nullptr);

    // Inserts "Custom..." and the sixteen named colours, each with its colour as item data,
    // and shows `current`, the colour the owner holds, as showColor does.
    void fill(Rgb current, ColorList list);

    // The selection protocol: item 0 asks for a custom colour (started at white) and shows the
    // confirmed one in its swatch; any other item gives its colour from `list`. Nothing when
    // the custom colour is cancelled: the owner keeps its colour and the field shows it again.
    std::optional<Rgb> chooseColor(int index, ColorList list);

    // Replaces the colour dialog, for tests.
    void setCustomColorChooser(CustomColorChooser chooser) { chooser_ = std::move(chooser); }

    // Selects the item of `list` holding `color`; any other colour becomes the custom item's.
    // Nothing is applied: it shows a colour the owner already holds.
    void showColor(Rgb color, ColorList list);

    // The colour shown in the swatch of `index`.
    Rgb itemColor(int index) const;
    // What the closed field says: the colour's name, or #rrggbb for a custom colour.
    QString shownName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CustomColorChooser chooser_;
    // The item of the colour in use, shown again when a custom colour is cancelled.
    int shownIndex_ = -1;
};

}  // namespace plaxon
