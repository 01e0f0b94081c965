#pragma once

class QWidget;

namespace plaxon {

// Gives every button and every label of a field in `window` that has no access key yet one of
// its own: the first free initial of its words, else its first free letter. Keys already set by
// hand are kept and never given twice; a text with no free letter stays without one.
void assignAccessKeys(QWidget& window);

}  // namespace plaxon
