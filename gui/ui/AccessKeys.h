#pragma once

#include <QString>

class QWidget;

namespace plaxon {

// Gives every button and every label of a field in `window` that has no access key yet one of
// its own: the first free initial of its words, else its first free letter. Keys already set by
// hand are kept and never given twice; a text with no free letter stays without one.
void assignAccessKeys(QWidget& window);

// `text` with the access key `keyed` carries, so that a caption renamed keeps its key: on the
// first initial of that letter, else on its first such letter. Without a key in `keyed`, or
// without that letter, `text` as it is.
QString withAccessKeyOf(const QString& keyed, const QString& text);

}  // namespace plaxon
