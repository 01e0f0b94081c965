#pragma once

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class BlinkingCloudsGen;

// "Blinking Clouds": the settings of the blinking clouds, written into the document's
// generator as they change.
class AnimBlinkingClouds : public AnimationDialog {
    Q_OBJECT

public:
    AnimBlinkingClouds(AnimationHost& host, QWidget* parent = nullptr);

protected:
    GeneratorBase& generator() override;

private:
    // Fills the fields from the generator the table kept, applying nothing.
    void showSettings();
    BlinkingCloudsGen& gen_;
};

}  // namespace plaxon
