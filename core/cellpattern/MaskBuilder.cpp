#include "core/cellpattern/MaskBuilder.h"

#include <string>
#include <utility>

#include "core/anim/GeneratorBase.h"
#include "core/base/SaveLimits.h"
#include "core/cellpattern/CellBoxes.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/table/PageWriter.h"

namespace plaxon {

Status MaskBuilder::buildRectangles(int border, int margin) {
    return buildShapes(Shape::Rectangle, border, 0, margin);
}

Status MaskBuilder::buildRoundRects(int border, int corner, int margin) {
    return buildShapes(Shape::RoundRect, border, corner, margin);
}

Status MaskBuilder::buildFromBitmap() {
    const CellGrid cells = grid();
    if (const Status fits = checkTable(cells); !fits) {
        return fits;
    }
    Canvas canvas(generator_.tableWidth(), generator_.tableHeight(), kWhite);
    const Image& pattern = generator_.patternBitmap();
    if (!pattern.empty()) {
        for (int i = 0; i < cells.rows(); ++i) {
            if (stopRequested(stopped_)) {
                return stoppedError();
            }
            for (int j = 0; j < cells.columns(); ++j) {
                canvas.drawImage(pattern, bitmapBox(cells, i, j));
            }
        }
    }
    return finish(canvas);
}

Status MaskBuilder::loadPatternBitmap(const std::string& path) {
    Result<Image> loaded = Image::load(path);
    if (!loaded) {
        generator_.setPatternBitmap(Image());
        return loaded.status();
    }
    generator_.setPatternBitmap(std::move(loaded).value());
    return Status::ok();
}

CellGrid MaskBuilder::grid() const {
    return CellGrid(generator_.tableWidth(), generator_.tableHeight(), generator_.border(),
                    generator_.rows(), generator_.columns());
}

// The mask is a picture of the table's size and every cell is drawn into it: a table no
// picture can hold, or a grid no page can hold, would only exhaust memory or keep the program
// busy for hours.
Status MaskBuilder::checkTable(const CellGrid& cells) const {
    if (Status fits =
            checkPictureSize(generator_.tableWidth(), generator_.tableHeight(), "The table");
        !fits) {
        return fits;
    }
    if (static_cast<std::int64_t>(cells.rows()) * cells.columns() > kMaxPageCells) {
        return requestError("The table has too many cells for a cell pattern (at most " +
                            std::to_string(kMaxPageCells) + ")");
    }
    return Status::ok();
}

Status MaskBuilder::buildShapes(Shape shape, int border, int corner, int margin) {
    const CellGrid cells = grid();
    if (const Status fits = checkTable(cells); !fits) {
        return fits;
    }
    Canvas canvas(generator_.tableWidth(), generator_.tableHeight(), kWhite);
    canvas.setPen(kBlack, outlinePenWidth(border));
    canvas.setBrush(kWhite);
    // Row by row, left to right: each white interior covers what earlier shapes drew there.
    for (int i = 0; i < cells.rows(); ++i) {
        if (stopRequested(stopped_)) {
            return stoppedError();
        }
        for (int j = 0; j < cells.columns(); ++j) {
            const std::optional<Rect> box = shapeBox(cells, i, j, border, margin);
            if (!box) {
                continue;
            }
            if (shape == Shape::Rectangle) {
                canvas.drawRectangle(*box);
            } else {
                canvas.drawRoundRect(*box, corner, corner);
            }
        }
    }
    return finish(canvas);
}

Status MaskBuilder::finish(const Canvas& canvas) {
    Image mask = Image::fromCanvas(canvas);
    mask.reduceTo1();
    mask.setTransparentIndex(0);
    generator_.setMaskSource(std::move(mask));
    return Status::ok();
}

}  // namespace plaxon
