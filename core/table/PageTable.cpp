#include "core/table/PageTable.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace plaxon {

namespace {

constexpr std::string_view kTitle = "<title>Plaxon</title>";
constexpr std::string_view kPageColor = "body {\n\tbackground-color: ";
constexpr std::string_view kLayer =
    "\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" background=\"";
constexpr std::string_view kPatternLayer = "\n<tr>\n<td>\n<table width=\"";
constexpr std::string_view kGrid = "\" border=\"0\" cellpadding=\"0\" cellspacing=\"";
// Longer numbers than this were never written by the page writer.
constexpr std::size_t kMaxDigits = 9;

// The page writer ends its lines with CR LF; the markup is read without the CRs.
std::string withoutCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r')
            out += c;
    }
    return out;
}

std::optional<int> numberOf(std::string_view text) {
    if (text.empty() || text.size() > kMaxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads the markup front to back; every step either finds what the page writer wrote or
// leaves the reader failed.
class MarkupReader {
public:
    explicit MarkupReader(std::string_view text) : text_(text) {}

    // Moves past the next `marker`.
    bool skipPast(std::string_view marker) {
        const std::size_t at = text_.find(marker, at_);
        if (at == std::string_view::npos)
            return false;
        at_ = at + marker.size();
        return true;
    }
    // The text up to the next `end`, moving past both.
    std::optional<std::string_view> upTo(std::string_view end) {
        const std::size_t at = text_.find(end, at_);
        if (at == std::string_view::npos)
            return std::nullopt;
        const std::string_view found = text_.substr(at_, at - at_);
        at_ = at + end.size();
        return found;
    }
    std::string_view rest() const { return text_.substr(at_); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

struct Size {
    int width;
    int height;
};

// `<table width="W" height="H` of the next table.
std::optional<Size> tableSize(MarkupReader& reader) {
    if (!reader.skipPast("<table width=\""))
        return std::nullopt;
    const auto width = reader.upTo("\" height=\"");
    if (!width)
        return std::nullopt;
    const auto height = reader.rest().substr(0, reader.rest().find('"'));
    const auto w = numberOf(*width);
    const auto h = numberOf(height);
    if (!w || !h)
        return std::nullopt;
    return Size{*w, *h};
}

// The grid of shown cells: its spacing, and its rows and columns counted from the markup.
bool readGrid(std::string_view grid, TableModel& model) {
    MarkupReader reader(grid);
    if (!reader.upTo(kGrid))
        return false;
    const auto spacing = reader.upTo("\">");
    const auto border = spacing ? numberOf(*spacing) : std::nullopt;
    const auto end = reader.rest().find("</table>");
    if (!border || end == std::string_view::npos)
        return false;
    const std::string_view body = reader.rest().substr(0, end);
    int rows = 0;
    int columns = 0;
    for (std::size_t at = body.find("<tr>"); at != std::string_view::npos;
         at = body.find("<tr>", at + 1)) {
        ++rows;
    }
    const std::string_view firstRow = body.substr(0, body.find("</tr>"));
    for (std::size_t at = firstRow.find("<td"); at != std::string_view::npos;
         at = firstRow.find("<td", at + 1)) {
        ++columns;
    }
    if (rows == 0 || columns == 0)
        return false;
    model.setShowCells(true);
    model.setRows(rows);
    model.setColumns(columns);
    model.setBorder(*border);
    return true;
}

}  // namespace

Result<TableModel> tableFromPage(std::string_view bytes) {
    const std::string page = withoutCarriageReturns(bytes);
    const Error foreign{"The page was not written by Plaxon: its table cannot be read back"};
    MarkupReader reader(page);
    if (!reader.skipPast(kTitle) || !reader.skipPast(kPageColor))
        return foreign;
    const auto pageColor = reader.upTo(";");
    const auto size = tableSize(reader);
    if (!pageColor || !size || !reader.skipPast(kLayer) || !reader.upTo("\" bgcolor=\""))
        return foreign;
    const auto cellColor = reader.upTo("\">");
    const auto paper = parseColorText(*pageColor);
    const auto cell = cellColor ? parseColorText(*cellColor) : std::nullopt;
    if (!paper || !cell)
        return foreign;

    TableModel model;
    model.setTableWidth(size->width);
    model.setTableHeight(size->height);
    model.setPageColor(*paper);
    model.setCellColor(*cell);
    // A cell pattern is a second layer of the same size inside the animation's cell; the grid
    // of shown cells, when there is one, is the next table after the layers.
    MarkupReader inner(reader.rest());
    const bool patterned = reader.rest().starts_with(kPatternLayer);
    if (patterned && !inner.skipPast(kLayer))
        return foreign;
    model.setHasCellPattern(patterned);
    model.setShowCells(false);
    const std::string_view rest = inner.rest();
    const std::size_t grid = rest.find("<table width=\"");
    if (grid != std::string_view::npos && !readGrid(rest.substr(grid), model))
        return foreign;
    return model;
}

Result<TableModel> readTableFromPage(const std::string& pagePath) {
    std::ifstream page(pagePath, std::ios::binary);
    if (!page)
        return Error{"Cannot open " + pagePath + ": " + std::strerror(errno)};
    const std::string bytes{std::istreambuf_iterator<char>(page), std::istreambuf_iterator<char>()};
    if (page.bad())
        return Error{"Cannot read " + pagePath};
    return tableFromPage(bytes);
}

}  // namespace plaxon
