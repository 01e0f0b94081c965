#pragma once

#include <functional>

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class DynamicPictureGen;

// "Dynamic Picture": a picture file and how it slides, written into the document's
// generator as they change. "Browse..." picks the picture and takes its size.
class AnimDynamicPicture : public AnimationDialog {
    Q_OBJECT

public:
    AnimDynamicPicture(AnimationHost& host, QWidget* parent = nullptr);

    // Asks for the picture file; empty when cancelled. A file dialog unless a test replaces it.
    using PictureChooser = std::function<QString(QWidget* parent)>;
    void setPictureChooser(PictureChooser chooser) { choosePicture_ = std::move(chooser); }

protected:
    GeneratorBase& generator() override;
    // Without a file name there is nothing to load: the user is told so and nothing is saved.
    bool readyToSave() override;

private:
    // Fills the fields from the generator the table kept, applying nothing.
    void showSettings();
    void browse();

    DynamicPictureGen& gen_;
    PictureChooser choosePicture_;
    QLineEdit* fileNameEdit_ = nullptr;
};

}  // namespace plaxon
