#include "core/cellpattern/MaskBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/anim/FrameWriter.h"
#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/CellBoxes.h"
#include "core/files/PendingFiles.h"
#include "core/image/Canvas.h"
#include "core/image/Image.h"
#include "core/table/PageWriter.h"
#include "core/webp/ArgbPixel.h"
#include "core/webp/StillWebP.h"

namespace plaxon {

namespace {

// The cell pattern file's pixels as libwebp takes them (0xAARRGGBB): the mask's transparent
// entry fully transparent, the others opaque in their palette colour.
std::vector<std::uint32_t> argbOf(const Image& mask) {
    const std::size_t width = static_cast<std::size_t>(mask.width());
    std::vector<std::uint32_t> argb(width * static_cast<std::size_t>(mask.height()));
    const std::optional<int> transparent = mask.transparentIndex();
    for (int y = 0; y < mask.height(); ++y) {
        std::uint32_t* row = argb.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < mask.width(); ++x) {
            if (transparent && mask.index(x, y) == *transparent)
                continue;
            row[x] = opaqueArgb(mask.color(x, y));
        }
    }
    return argb;
}

}  // namespace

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
    generator_.setMaskSource(mask);
    if (generator_.maskFlag()) {
        return Status::ok();
    }
    // The mask source keeps white at entry 1, so a later cut of the frames reads it the same
    // whatever the cell colour; only the file gets the cell colour.
    mask.setPaletteColor(1, generator_.cellColor());
    Result<AtomicFile> file = writeCellFileTemporary(mask);
    if (!file) {
        return file.status();
    }
    if (pending_ == nullptr) {
        return file->commit();
    }
    pending_->add(std::move(file).value());
    return Status::ok();
}

Result<AtomicFile> MaskBuilder::writeCellFileTemporary(const Image& mask) const {
    const std::string& path = generator_.cellPatternPath();
    if (generator_.format() == AnimationFormat::Gif) {
        return mask.writeGifTemporary(path);
    }
    std::vector<std::uint32_t> argb = argbOf(mask);
    Result<std::vector<std::uint8_t>> bytes = encodeExactPicture(argb, mask.width(), mask.height());
    if (!bytes) {
        return bytes.error();
    }
    const std::vector<std::uint8_t>& data = bytes.value();
    return writeTemporary(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace plaxon
