#include "core/save/CellPatternSave.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/files/PendingFiles.h"
#include "core/gif/StillGif.h"
#include "core/image/Image.h"
#include "core/table/TableModel.h"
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

Result<AtomicFile> writeCellFileTemporary(const Image& mask, const std::string& path,
                                          AnimationFormat format) {
    if (format == AnimationFormat::Gif) {
        return writeStillGifTemporary(mask, path);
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

// A cut lays a table-sized mask, but a pattern laid again keeps the size the user set.
Status applyKeepingSize(const CellPatternChoice& laid, TableModel& table, GeneratorBase& generator,
                        PendingFiles& pending) {
    const int width = generator.width();
    const int height = generator.height();
    const Status applied = applyCellPattern(laid, table, generator, pending).status();
    generator.setWidth(width);
    generator.setHeight(height);
    return applied;
}

}  // namespace

Status writeCellPatternFile(const GeneratorBase& generator, PendingFiles* pending) {
    const Image* source = generator.maskSource();
    if (generator.maskFlag() || source == nullptr) {
        return Status::ok();
    }
    // The mask source keeps white at entry 1, so a later cut of the frames reads it the same
    // whatever the cell colour; only the file gets the cell colour.
    Image mask = *source;
    mask.setPaletteColor(1, generator.cellColor());
    Result<AtomicFile> file =
        writeCellFileTemporary(mask, generator.cellPatternPath(), generator.output().format);
    if (!file) {
        return file.status();
    }
    if (pending == nullptr) {
        return file->commit();
    }
    pending->add(std::move(file).value());
    return Status::ok();
}

Result<std::optional<std::string>> applyCellPattern(const CellPatternChoice& choice,
                                                    TableModel& table, GeneratorBase& generator,
                                                    PendingFiles& pending,
                                                    const StopCheck& stopped) {
    if (!choice.pattern) {
        return std::optional<std::string>();
    }
    copyTableInto(table, generator);
    choosePatternTarget(table, generator, choice.separateFile);

    MaskBuilder builder(generator, stopped);
    const std::string& pattern = *choice.pattern;
    const int border = choice.border.value_or(kDefaultPatternBorder);
    Status built;
    if (pattern == kRectanglePattern) {
        built = builder.buildRectangles(border, choice.margin.value_or(kDefaultRectangleMargin));
    } else if (pattern == kRoundRectPattern) {
        built = builder.buildRoundRects(border, choice.radius.value_or(kDefaultCornerRadius),
                                        choice.margin.value_or(kDefaultRoundRectMargin));
    } else if (built = builder.loadPatternBitmap(pattern); built) {
        built = builder.buildFromBitmap();
    }
    if (built) {
        built = writeCellPatternFile(generator, &pending);
    }
    if (!built) {
        return built.error();
    }
    if (!choice.separateFile) {
        // The frames are cut with a table-sized mask, so the animation takes the table's size.
        fitAnimationToTable(table, generator);
        return std::optional<std::string>();
    }
    return std::optional<std::string>(generator.cellPatternPath());
}

bool cutIsStale(const CellPatternChoice& choice, const TableModel& table,
                const GeneratorBase& generator) {
    if (!choice.pattern || choice.separateFile || !generator.maskFlag()) {
        return false;
    }
    return !tableCopiesMatch(table, generator);
}

CellPatternChoice laidCellPattern(CellPatternChoice choice, const OutputSettings& output) {
    if (output.motion == Motion::Css) {
        choice.separateFile = true;
    }
    return choice;
}

Status relayCellPattern(const CellPatternChoice& laid, TableModel& table, GeneratorBase& generator,
                        PendingFiles& pending) {
    // A generator never given this pattern (another kind's was) has nothing to move.
    const bool moved = laid.pattern && generator.maskSource() != nullptr &&
                       generator.maskFlag() == laid.separateFile;
    if (!moved && !cutIsStale(laid, table, generator)) {
        return Status::ok();
    }
    return applyKeepingSize(laid, table, generator, pending);
}

Status layTablePattern(const CellPatternChoice& chosen, TableModel& table, GeneratorBase& generator,
                       PendingFiles& pending) {
    if (!chosen.pattern) {
        dropPattern(table, generator);
        return Status::ok();
    }
    CellPatternChoice laid = chosen;
    laid.separateFile = table.hasCellPattern();
    return applyKeepingSize(laid, table, generator, pending);
}

Result<std::optional<std::string>> writeCellPatternAlone(const CellPatternChoice& choice,
                                                         TableModel& table,
                                                         const std::string& cellPatternPath,
                                                         PendingFiles& pending,
                                                         const StopCheck& stopped) {
    GeneratorBase holder(table.tableWidth(), table.tableHeight(), table.tableWidth(),
                         table.tableHeight(), table.border());
    holder.setCellPatternPath(cellPatternPath);
    return applyCellPattern(choice, table, holder, pending, stopped);
}

}  // namespace plaxon
