#include "core/table/TableModel.h"

#include <algorithm>

#include "core/table/PageWriter.h"

namespace plaxon {

std::string_view TableModel::animationExtension() const {
    return motion_ ? motion_->extension : formatExtension(imageFormat_);
}

void TableModel::setTableWidth(int width) {
    tableWidth_ = std::max(width, 2);
}

void TableModel::setTableHeight(int height) {
    tableHeight_ = std::max(height, 2);
}

void TableModel::setBorder(int border) {
    int b = std::max(border, 1);
    b = std::min(b, tableWidth_ / 2);
    b = std::min(b, tableHeight_ / 2);
    border_ = b;
}

void TableModel::setRows(int rows) {
    rows_ = std::max(rows, 1);
}

void TableModel::setColumns(int columns) {
    columns_ = std::max(columns, 1);
}

int TableModel::cellWidth() const {
    return columns_ == 0 ? 0 : tableWidth_ / columns_;
}

int TableModel::cellHeight() const {
    return rows_ == 0 ? 0 : tableHeight_ / rows_;
}

Status TableModel::writePage(const std::string& pagePath, const std::string& baseName,
                             Durability durability) const {
    return plaxon::writePage(*this, pagePath, baseName, durability);
}

}  // namespace plaxon
