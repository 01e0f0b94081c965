#pragma once

#include <optional>
#include <string>

#include "core/base/AnimationFormat.h"
#include "core/base/Color.h"
#include "core/image/Image.h"
#include "core/webp/WebPOptions.h"

namespace plaxon {

// What every animation generator holds: output paths, dither flag, cell pattern and mask,
// size and the copies of the table's geometry. The setters clamp silently.
class GeneratorBase {
public:
    GeneratorBase(int width, int height, int tableWidth, int tableHeight, int border);
    virtual ~GeneratorBase();
    GeneratorBase(const GeneratorBase&) = default;
    GeneratorBase& operator=(const GeneratorBase&) = default;

    bool dither() const { return dither_; }
    void setDither(bool dither) { dither_ = dither; }

    // The format its saves write; the paths are named for it by whoever sets them.
    AnimationFormat format() const { return format_; }
    void setFormat(AnimationFormat format) { format_ = format; }
    const WebPOptions& webpOptions() const { return webp_; }
    void setWebPOptions(WebPOptions options) { webp_ = options; }

    const std::string& animationPath() const { return animationPath_; }
    void setAnimationPath(std::string path) { animationPath_ = std::move(path); }
    const std::string& cellPatternPath() const { return cellPatternPath_; }
    void setCellPatternPath(std::string path) { cellPatternPath_ = std::move(path); }

    const Image& patternBitmap() const { return patternBitmap_; }
    void setPatternBitmap(Image bitmap) { patternBitmap_ = std::move(bitmap); }

    // The table-sized cell mask (pattern pixels index 0), or nothing before the first build.
    const Image* maskSource() const { return maskSource_ ? &*maskSource_ : nullptr; }
    void setMaskSource(Image mask) { maskSource_ = std::move(mask); }

    int width() const { return width_; }
    void setWidth(int width);  // below 5 becomes 5
    int height() const { return height_; }
    void setHeight(int height);  // below 5 becomes 5

    Rgb cellColor() const { return cellColor_; }
    void setCellColor(Rgb color) { cellColor_ = color; }
    int tableWidth() const { return tableWidth_; }
    void setTableWidth(int width);  // below 1 becomes 1
    int tableHeight() const { return tableHeight_; }
    void setTableHeight(int height);  // below 1 becomes 1
    int rows() const { return rows_; }
    void setRows(int rows);  // below 1 becomes 1
    int columns() const { return columns_; }
    void setColumns(int columns);  // below 1 becomes 1
    int border() const { return border_; }
    void setBorder(int border);  // below 0 becomes 0

    bool maskFlag() const { return maskFlag_; }
    void setMaskFlag(bool flag) { maskFlag_ = flag; }

    // The mask the frames are cut with: the negative of the mask source at 1 bit, black where
    // the frame is cut away. Nothing when the mask flag is clear or no mask was built.
    std::optional<Image> workingMask() const;

protected:
    // Width and height stored without the setters' limits (the picture animation enlarges
    // them to whole tiles, the stripes' tile operation sets them directly).
    void storeSize(int width, int height);

private:
    bool dither_ = true;
    AnimationFormat format_ = AnimationFormat::Gif;
    WebPOptions webp_;
    std::string animationPath_;
    std::string cellPatternPath_;
    Image patternBitmap_;
    std::optional<Image> maskSource_;
    int width_;
    int height_;
    Rgb cellColor_ = kWhite;
    int tableWidth_;
    int tableHeight_;
    int rows_ = 2;
    int columns_ = 3;
    int border_;
    bool maskFlag_ = false;
};

}  // namespace plaxon
