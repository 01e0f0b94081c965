#include "core/save/FrameMapper.h"

#include <cstring>
#include <utility>

#include "core/gif/FrameChanges.h"

namespace plaxon {

namespace {

std::size_t pixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

FrameMapper::FrameMapper(const Palette& palette, int width, int height,
                         std::vector<std::uint8_t> keep, bool exact, bool diffuse)
    : mapper_(palette),
      width_(width),
      height_(height),
      keep_(std::move(keep)),
      exact_(exact),
      diffuse_(diffuse),
      mapped_(pixelCount(width, height)),
      shown_(keep_.empty() ? 0 : pixelCount(width, height)) {}

bool FrameMapper::mapDrawn(const Canvas& frame, bool first, bool claimed, std::uint8_t* marks,
                           Rect& changed) {
    const auto stride = static_cast<std::size_t>(width_);
    const Rect whole{0, 0, width_, height_};
    if (previous_.empty()) {
        previous_ = Canvas(width_, height_);  // only drawn frames need it
    }
    changed = first ? whole : changedArea(previous_.row(0), frame.row(0), stride, whole);
    const int w = changed.right - changed.left;
    const int h = changed.bottom - changed.top;
    if (w == 0) {
        return true;
    }
    const std::size_t offset =
        static_cast<std::size_t>(changed.top) * stride + static_cast<std::size_t>(changed.left);
    const Rgb* pixels = frame.row(0) + offset;
    std::uint8_t* out = mapped_.data() + offset;
    if (claimed) {
        if (!mapper_.mapExact(pixels, w, h, stride, out, marks)) {
            return false;
        }
    } else if (!exact_ || !mapper_.mapExact(pixels, w, h, stride, out, nullptr)) {
        // Frames of an exact palette are mapped by its own colours; a frame that shows
        // another anyway goes to the nearest-colour mapping.
        mapper_.map(pixels, w, h, stride, diffuse_, out,
                    first ? nullptr : previous_.row(0) + offset);
    }
    previous_.copyFrom(frame, changed, {changed.left, changed.top});
    cut(changed);
    return true;
}

void FrameMapper::mapSource(const Canvas& source) {
    source_.resize(pixelCount(width_, height_));
    if (!exact_ || !mapper_.mapExact(source.row(0), width_, height_, source_.data(), nullptr)) {
        mapper_.map(source.row(0), width_, height_, diffuse_, source_.data());
    }
}

void FrameMapper::moveSource(Point shift) {
    const auto w = static_cast<std::size_t>(width_);
    const auto right = static_cast<std::size_t>((shift.x % width_ + width_) % width_);
    const int down = (shift.y % height_ + height_) % height_;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* from =
            source_.data() + static_cast<std::size_t>((y - down + height_) % height_) * w;
        std::uint8_t* to = mapped_.data() + static_cast<std::size_t>(y) * w;
        std::memcpy(to + right, from, w - right);
        std::memcpy(to, from + (w - right), right);
    }
    cut({0, 0, width_, height_});
}

void FrameMapper::cut(const Rect& box) {
    static_assert(kTransparentIndex == 0, "a cut-away pixel is its index & 0");
    if (keep_.empty()) {
        return;
    }
    const auto w = static_cast<std::size_t>(width_);
    for (int y = box.top; y < box.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        for (auto x = static_cast<std::size_t>(box.left); x < static_cast<std::size_t>(box.right);
             ++x) {
            shown_[row + x] = mapped_[row + x] & keep_[row + x];
        }
    }
}

}  // namespace plaxon
