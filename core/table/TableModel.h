#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/AnimationFormat.h"
#include "core/base/Color.h"
#include "core/base/Durability.h"
#include "core/base/Motion.h"
#include "core/base/Status.h"

namespace plaxon {

// The one HTML table a document describes. Setters clamp silently, so the model always holds
// a table the page writer can write.
class TableModel {
public:
    virtual ~TableModel() = default;

    bool showCells() const { return showCells_; }
    int tableWidth() const { return tableWidth_; }
    int tableHeight() const { return tableHeight_; }
    int border() const { return border_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    Rgb cellColor() const { return cellColor_; }
    Rgb pageColor() const { return pageColor_; }
    bool hasCellPattern() const { return hasCellPattern_; }
    // The format of the animation and cell pattern files the page names.
    AnimationFormat imageFormat() const { return imageFormat_; }
    // How the page moves its animation picture; nothing when the animation file moves itself.
    const std::optional<CssMotion>& motion() const { return motion_; }
    // The extension of the animation file the page names: the moved picture's, or the format's.
    std::string_view animationExtension() const;

    void setShowCells(bool show) { showCells_ = show; }
    void setTableWidth(int width);
    void setTableHeight(int height);
    // Bounded by half the width and height stored now; later size changes leave it alone.
    void setBorder(int border);
    void setRows(int rows);
    void setColumns(int columns);
    void setCellColor(Rgb color) { cellColor_ = color; }
    void setPageColor(Rgb color) { pageColor_ = color; }
    void setHasCellPattern(bool has) { hasCellPattern_ = has; }
    void setImageFormat(AnimationFormat format) { imageFormat_ = format; }
    void setMotion(std::optional<CssMotion> motion) { motion_ = std::move(motion); }

    // Width and height of one grid cell (integer division), 0 when a divisor is 0.
    int cellWidth() const;
    int cellHeight() const;

    // Writes the page for the current values to `pagePath`; `baseName` names its images, or
    // when empty they are named after the page path. Unsynced for the working page the preview
    // shows, rewritten on every change. See table/PageWriter.h.
    Status writePage(const std::string& pagePath, const std::string& baseName,
                     Durability durability = Durability::Synced) const;

private:
    bool showCells_ = true;
    int tableWidth_ = 450;
    int tableHeight_ = 200;
    int border_ = 5;
    int rows_ = 2;
    int columns_ = 3;
    Rgb cellColor_ = kWhite;
    Rgb pageColor_ = kWhite;
    bool hasCellPattern_ = false;
    AnimationFormat imageFormat_ = AnimationFormat::Gif;
    std::optional<CssMotion> motion_;
};

}  // namespace plaxon
