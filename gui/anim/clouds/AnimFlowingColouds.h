#pragma once

#include "gui/anim/AnimationDialog.h"

namespace plaxon {

class FlowingCloudsGen;

// "Flowing Colouds" (so spelled on its caption): the settings of the flowing clouds, written
// into the document's generator as they change, with a dial for the direction.
class AnimFlowingColouds : public AnimationDialog {
    Q_OBJECT

public:
    AnimFlowingColouds(AnimationHost& host, QWidget* parent = nullptr);

protected:
    GeneratorBase& generator() override;

private:
    // Fills the fields from the generator the table kept, applying nothing.
    void showSettings();
    FlowingCloudsGen& gen_;
};

}  // namespace plaxon
