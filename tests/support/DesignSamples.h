#pragma once

#include <iosfwd>
#include <string>

#include "core/design/Design.h"
#include "tests/support/TestFiles.h"

namespace plaxon::test {

// The cell patterns a sample design can have.
enum class SamplePattern { None, CutRectangles, RoundRectFile, CutBitmap };

// A design of `kind` whose every setting differs from its default (the table's too), small
// enough to render in a moment, with the picture or bitmap it names written into `folder`.
Design sampleDesign(AnimationKind kind, SamplePattern pattern, const TestDir& folder);

// "MovingStripes", "None"... for test names.
std::string kindTestName(AnimationKind kind);
std::string patternTestName(SamplePattern pattern);

}  // namespace plaxon::test

namespace plaxon {

// Failures show a design as its file's text.
void PrintTo(const Design& design, std::ostream* os);

}  // namespace plaxon
