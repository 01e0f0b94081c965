#include "core/anim/GeneratorBase.h"

#include <algorithm>

namespace plaxon {

GeneratorBase::GeneratorBase(int width, int height, int tableWidth, int tableHeight, int border)
    : width_(width),
      height_(height),
      tableWidth_(tableWidth),
      tableHeight_(tableHeight),
      border_(border) {}

GeneratorBase::~GeneratorBase() = default;

void GeneratorBase::setWidth(int width) {
    width_ = std::max(width, 5);
}
void GeneratorBase::setHeight(int height) {
    height_ = std::max(height, 5);
}
void GeneratorBase::setTableWidth(int width) {
    tableWidth_ = std::max(width, 1);
}
void GeneratorBase::setTableHeight(int height) {
    tableHeight_ = std::max(height, 1);
}
void GeneratorBase::setRows(int rows) {
    rows_ = std::max(rows, 1);
}
void GeneratorBase::setColumns(int columns) {
    columns_ = std::max(columns, 1);
}
void GeneratorBase::setBorder(int border) {
    border_ = std::max(border, 0);
}

void GeneratorBase::storeSize(int width, int height) {
    width_ = width;
    height_ = height;
}

AnimationSettings GeneratorBase::settings() const {
    AnimationSettings settings;
    settings.width = width_;
    settings.height = height_;
    settings.output = output_;
    readKindSettings(settings);
    return settings;
}

void GeneratorBase::applySettings(const AnimationSettings& settings) {
    setWidth(settings.width);
    setHeight(settings.height);
    setOutput(settings.output);
    applyKindSettings(settings);
}

void GeneratorBase::readKindSettings(AnimationSettings& /*settings*/) const {}

void GeneratorBase::applyKindSettings(const AnimationSettings& /*settings*/) {}

std::unique_ptr<GeneratorBase> GeneratorBase::clone() const {
    return std::make_unique<GeneratorBase>(*this);
}

std::optional<std::uint32_t> GeneratorBase::seedUsed() const {
    return std::nullopt;
}

std::vector<WorkingValue> GeneratorBase::workingValues() const {
    return {};
}

void GeneratorBase::tile() {}

Result<AnimationJob> GeneratorBase::prepareAnimation(const KeepGoing& /*keepGoing*/) {
    return requestError("There is no animation to save");
}

std::optional<Image> GeneratorBase::workingMask() const {
    if (!maskFlag_ || !maskSource_ || maskSource_->empty()) {
        return std::nullopt;
    }
    // Dark pattern lines land at index 0 and light areas at 1; swapping the palette makes the
    // light areas black, so they are cut away, and keeps the pattern lines.
    Image mask = *maskSource_;
    mask.reduceTo1();
    mask.setPaletteColor(1, kBlack);
    mask.setPaletteColor(0, kWhite);
    return mask;
}

}  // namespace plaxon
