#include "gui/table/TableLimits.h"

#include <QLocale>

#include "core/table/PageWriter.h"
#include "core/table/TableModel.h"

namespace plaxon {

QString groupedNumber(std::int64_t number) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(number));
}

std::int64_t drawnCells(const TableModel& table) {
    return table.showCells() ? std::int64_t{table.rows()} * std::int64_t{table.columns()} : 0;
}

bool fitsPage(const TableModel& table) {
    return drawnCells(table) <= kMaxPageCells;
}

bool fitsPreview(const TableModel& table) {
    return drawnCells(table) <= kMaxPreviewCells;
}

QString limitNote(const TableModel& table) {
    const std::int64_t cells = drawnCells(table);
    if (!fitsPage(table)) {
        return QStringLiteral(
                   "%1 cells: more than a page holds (%2). The page and the preview "
                   "are not updated.")
            .arg(groupedNumber(cells), groupedNumber(kMaxPageCells));
    }
    if (!fitsPreview(table)) {
        return QStringLiteral(
                   "%1 cells: more than the preview shows (%2). The page is written; "
                   "the preview shows a note.")
            .arg(groupedNumber(cells), groupedNumber(kMaxPreviewCells));
    }
    return {};
}

}  // namespace plaxon
