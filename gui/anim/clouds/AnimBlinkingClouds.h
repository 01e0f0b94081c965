#pragma once

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class BlinkingCloudsGen;

// "Blinking Clouds": the settings of the blinking clouds, written into the document's fresh
// generator as they change.
class AnimBlinkingClouds : public AnimationDialog {
    Q_OBJECT

public:
    AnimBlinkingClouds(AnimationHost& host, QWidget* parent = nullptr);

protected:
    GeneratorBase& generator() override;
    Result<SaveSummary> saveGenerator(const SaveOptions& options) override;

private:
    BlinkingCloudsGen& gen_;
};

}  // namespace plaxon
