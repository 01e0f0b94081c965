/*
 * Compares a table's drawn cells with the page and preview limits and words the note for a table
 * beyond them.
 */
#include "gui/table/TableLimits.h"

#include <QLocale>

namespace plaxon {

// The English locale is fixed, so the commas do not change with the user's settings.
QString groupedNumber(std::int64_t number) {
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(number));
}

bool fitsPage(const TableModel& table) {
    return drawnCells(table) <= kMaxPageCells;
}

// The limit itself still fits: 10,000 cells are shown, 10,001 are not.
bool fitsPreview(const TableModel& table) {
    return drawnCells(table) <= kMaxPreviewCells;
}

QString limitNote(const TableModel& table) {
    const std::int64_t cells = drawnCells(table);
    // Tested first, so a table beyond both limits is not told that its page is written.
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
