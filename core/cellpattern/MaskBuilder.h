#pragma once

#include <string>
#include <utility>

#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/cellpattern/CellGrid.h"
#include "core/files/AtomicFile.h"

namespace plaxon {

class Canvas;
class GeneratorBase;
class Image;
class PendingFiles;

// Builds the cell mask of any generator from its copies of the table's geometry: a
// table-sized 1-bit image whose index 0 pixels (black, transparent) are the pattern, where
// the animation shows. The mask becomes the generator's mask source. With the mask flag
// clear the cell pattern file is written at once in the generator's format (entry 0 black and
// transparent, entry 1 the cell colour); with it set, the mask waits for the next save, which cuts
// the frames with it. A table larger than an animation frame may be, or a grid of more cells than a
// page can hold, is refused and leaves the mask as it was. Given `pending`, the cell pattern file
// is left there to be put in place with the rest of its file set; `stopped` is asked row by row.
class MaskBuilder {
public:
    explicit MaskBuilder(GeneratorBase& generator, PendingFiles* pending = nullptr,
                         StopCheck stopped = {})
        : generator_(generator), pending_(pending), stopped_(std::move(stopped)) {}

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
    // The cell pattern file in the generator's format, beside its path.
    Result<AtomicFile> writeCellFileTemporary(const Image& mask) const;

    GeneratorBase& generator_;
    PendingFiles* pending_;
    StopCheck stopped_;
};

}  // namespace plaxon
