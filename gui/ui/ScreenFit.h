#pragma once

#include <QPoint>
#include <QRect>

namespace plaxon {

// `frame` moved, and shrunk where it is larger, so that it lies wholly inside `available`.
QRect fittedInto(const QRect& frame, const QRect& available);

// The area free for windows on the screen that holds `point` (the primary screen when none
// does).
QRect availableAround(const QPoint& point);

}  // namespace plaxon
