#pragma once

#include "core/anim/AnimationKind.h"

class QLineEdit;
class QWidget;

namespace plaxon {

class AnimationHost;
class GeneratorBase;

// The "Cell Pattern" button of every animation dialog: makes `kind` the active animation,
// copies the table into `generator`, lets the user choose a pattern (and a shape's measurements)
// and, unless the pattern got a file of its own, gives the animation the table's size: the
// panel's width and height texts go into `widthEdit` and `heightEdit` (either may be null) and
// into the generator. Cancelling the chooser or a shape dialog leaves the pattern as it was: the
// page keeps its cell layer and the frames are cut as before. What it changes is one step for
// Undo.
void runCellPatternCommand(AnimationHost& host, AnimationKind kind, GeneratorBase& generator,
                           QLineEdit* widthEdit, QLineEdit* heightEdit, QWidget* parent);

}  // namespace plaxon
