#pragma once

#include "core/save/SaveOptions.h"

class QWidget;

namespace plaxon {

// The check a dialog's save runs once the animation's size is known: an animation expected
// beyond kLargeAnimationBytes is saved only when the user says so in a question box (object
// name "largeAnimationQuestion") showing the estimate. A "No" refuses the save before any
// frame is drawn and sets `declined`.
PlanCheck askBeforeLargeSave(QWidget* parent, bool& declined);

}  // namespace plaxon
