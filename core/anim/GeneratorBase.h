#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/anim/AnimationPlan.h"
#include "core/anim/AnimationSettings.h"
#include "core/base/Color.h"
#include "core/base/OutputSettings.h"
#include "core/base/Status.h"
#include "core/base/StopCheck.h"
#include "core/image/Image.h"

namespace plaxon {

// A figure a save worked with that no setting holds ("step" of the stripes), for reports.
struct WorkingValue {
    std::string_view name;
    int value = 0;
};

// What every animation generator holds: output paths and settings, cell pattern and mask, size
// and the copies of the table's geometry. The setters clamp silently. A kind of animation
// prepares what its save writes; the save pipeline (core/save) writes it.
class GeneratorBase {
public:
    GeneratorBase(int width, int height, int tableWidth, int tableHeight, int border);
    virtual ~GeneratorBase();
    GeneratorBase(const GeneratorBase&) = default;
    GeneratorBase& operator=(const GeneratorBase&) = default;

    // How its saves are written; the paths are named for the format by whoever sets them.
    const OutputSettings& output() const { return output_; }
    void setOutput(const OutputSettings& output) { output_ = output; }

    // Every setting it holds, the fields of other kinds left at their defaults. The seed is
    // the one set for the next saves, else the one the last save drew with, else nothing.
    AnimationSettings settings() const;
    // Sets every setting its kind has through the clamping setters, so that settings() gives
    // them back wherever they are within the setters' limits.
    void applySettings(const AnimationSettings& settings);
    // The seed the last save drew with, for the kinds that draw with one.
    virtual std::optional<std::uint32_t> seedUsed() const;
    // What its last save worked with that no setting holds, for reports.
    virtual std::vector<WorkingValue> workingValues() const;
    // Sets the size to a frame over which the animation repeats, for the kinds that have one
    // (Moving Stripes' Tile); nothing changes for the others. The size is stored without the
    // setters' limits; callers showing it pass it through the setters again.
    virtual void tile();

    // A generator of the same kind holding all this one holds, to prepare a save with (for an
    // estimate, say) while this one stays as it is.
    virtual std::unique_ptr<GeneratorBase> clone() const;

    // The plan, frames and mask of the next save, storing back what the preparation changes
    // (a raised speed, a size enlarged to whole tiles, the seed drawn with). `keepGoing` is
    // asked while work with no frame count runs. A generator of no kind has nothing to save.
    virtual Result<AnimationJob> prepareAnimation(const KeepGoing& keepGoing);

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
    // The settings of the kind beyond what every generator holds.
    virtual void readKindSettings(AnimationSettings& settings) const;
    virtual void applyKindSettings(const AnimationSettings& settings);

    // Width and height stored without the setters' limits (the picture animation enlarges
    // them to whole tiles, the stripes' tile operation sets them directly).
    void storeSize(int width, int height);

private:
    OutputSettings output_;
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
