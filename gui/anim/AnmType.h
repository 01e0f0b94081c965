#pragma once

#include <QDialog>
#include <string>

class QListWidget;

namespace plaxon {

class ClipPlayer;

// "Animation Type": asks which animation to make, playing a short clip of the type under the
// selection. "Next" (or a double-click) confirms; the caller then opens that type's dialog.
class AnmType : public QDialog {
    Q_OBJECT

public:
    // The clips are read from the "clips" folder of `programDirectory` (ending in '/').
    AnmType(std::string programDirectory, QWidget* parent = nullptr);

    // The list position plus 1: 1 Moving Stripes, 2 Rotating Stripes, 3 Blinking Clouds,
    // 4 Flowing Clouds, 5 Dynamic Picture.
    int chosenType() const { return chosenType_; }
    // Selects `type` (numbered as chosenType()), the kind the table has; others leave the first.
    void preselect(int type);

private:
    void selectionChanged(int row);
    void playClipOf(int type);

    std::string clipFolder_;
    int chosenType_ = 1;
    QListWidget* list_ = nullptr;
    ClipPlayer* player_ = nullptr;
};

}  // namespace plaxon
