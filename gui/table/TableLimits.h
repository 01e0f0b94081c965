#pragma once

#include <QString>
#include <cstdint>

#include "core/table/PageWriter.h"

namespace plaxon {

class TableModel;

// The most grid cells the preview shows. The preview's renderer takes about 4 kB per cell and
// keeps what it took: 300,000 cells grew it past 1.4 GB for good. Larger tables are still
// written; the preview shows a note instead.
inline constexpr std::int64_t kMaxPreviewCells = 10'000;

bool fitsPage(const TableModel& table);
bool fitsPreview(const TableModel& table);

// A count as the user reads it: 1,000,000.
QString groupedNumber(std::int64_t number);

// What the user is told about a table beyond a limit; empty within both.
QString limitNote(const TableModel& table);

}  // namespace plaxon
