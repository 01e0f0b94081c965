#pragma once

#include <string>
#include <utility>

#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/cellpattern/CellGrid.h"

namespace plaxon {

class Canvas;
class GeneratorBase;

// Builds the cell mask of any generator from its copies of the table's geometry: a
// table-sized 1-bit image whose index 0 pixels (black, transparent) are the pattern, where
// the animation shows. The mask becomes the generator's mask source: with the mask flag set
// the next save cuts the frames with it, with it clear the save step writes it as the cell
// pattern file (core/save/CellPatternSave.h). A table larger than an animation frame may be,
// or a grid of more cells than a page can hold, is refused and leaves the mask as it was.
// `stopped` is asked row by row.
class MaskBuilder {
public:
    explicit MaskBuilder(GeneratorBase& generator, StopCheck stopped = {})
        : generator_(generator), stopped_(std::move(stopped)) {}

    // Rectangle outlines `border` wide, `margin` apart (0: merged into one grid).
    Status buildRectangles(int border, int margin);
    // The same with corners rounded by an ellipse `corner` wide and high.
    Status buildRoundRects(int border, int corner, int margin);
    // The generator's pattern bitmap stretched into every cell; an empty bitmap leaves the
    // mask all white.
    Status buildFromBitmap();

    // Loads a pattern bitmap into the generator. A file that cannot be read leaves the
    // pattern bitmap empty and says why.
    Status loadPatternBitmap(const std::string& path);

private:
    enum class Shape { Rectangle, RoundRect };

    CellGrid grid() const;
    Status checkTable(const CellGrid& cells) const;
    Status buildShapes(Shape shape, int border, int corner, int margin);
    Status finish(const Canvas& canvas);

    GeneratorBase& generator_;
    StopCheck stopped_;
};

}  // namespace plaxon
