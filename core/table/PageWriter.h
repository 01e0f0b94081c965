#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Durability.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/files/AtomicFile.h"

namespace plaxon {

class TableModel;

// The most grid cells a page holds; beyond it no browser shows the table and the page would
// take minutes and gigabytes to write.
inline constexpr std::int64_t kMaxPageCells = 1'000'000;

// The name the page's images are named after: `baseName` when given, otherwise the page path's
// file name up to its last dot (empty when the last dot lies before the last '/' or is missing).
std::string imageStem(std::string_view pagePath, std::string_view baseName);

// A file name as a relative URL inside an HTML attribute: every byte other than ASCII letters,
// digits, '-', '_', '.' and '~' becomes %XX, so any name a user chose still loads.
std::string encodeFileNameForUrl(std::string_view name);

// The grid cells the page of `model` draws: none when its cells are hidden.
std::int64_t drawnCells(const TableModel& model);

// Whether the page of `model` can be written: an error when the table shows more than
// kMaxPageCells cells.
Status checkPageCells(const TableModel& model);

// The page's text with line feeds, for the images named after `stem`; an error when the table
// has too many cells, or when `stopped` asks to stop while the cells are written out.
Result<std::string> pageText(const TableModel& model, std::string_view stem,
                             const StopCheck& stopped = {});

// The page of `model` (line feeds stored as CR LF) written beside `pagePath`, not yet in its
// place. The error gives the reason (a full disk, a folder in the way).
Result<AtomicFile> writePageTemporary(const TableModel& model, const std::string& pagePath,
                                      const std::string& baseName, const StopCheck& stopped = {});

// Writes the page to `pagePath` atomically; on failure the previous page is left as it was.
Status writePage(const TableModel& model, const std::string& pagePath, const std::string& baseName,
                 Durability durability = Durability::Synced);

}  // namespace plaxon
