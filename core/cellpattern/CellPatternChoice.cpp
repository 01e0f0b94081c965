#include "core/cellpattern/CellPatternChoice.h"

#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/CellPatternSteps.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/table/TableModel.h"

namespace plaxon {

bool isShapePattern(const std::string& pattern) {
    return pattern == kRectanglePattern || pattern == kRoundRectPattern;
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

    MaskBuilder builder(generator, &pending, stopped);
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
