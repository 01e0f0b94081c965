#include "core/gif/FrameChanges.h"

namespace plaxon {

FrameDiffer::FrameDiffer(int width, int height)
    : width_(width),
      height_(height),
      screen_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              kTransparentIndex) {}

void FrameDiffer::update(const std::uint8_t* frame, const Rect& bound, bool first,
                         FrameUpdate& out) {
    const auto stride = static_cast<std::size_t>(width_);
    out.first = first;
    out.area =
        first ? Rect{0, 0, width_, height_} : changedArea(screen_.data(), frame, stride, bound);
    if (out.width() == 0) {
        // Nothing changed: one pixel that shows what is there, the smallest image a GIF has.
        out.area = {0, 0, 1, 1};
    }
    const auto w = static_cast<std::size_t>(out.width());
    const std::size_t count = w * static_cast<std::size_t>(out.height());
    out.shown.resize(count);
    out.changes.resize(count);
    std::size_t kept = 0;
    for (int y = out.area.top; y < out.area.bottom; ++y) {
        const std::size_t from =
            static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(out.area.left);
        const std::size_t to = static_cast<std::size_t>(y - out.area.top) * w;
        const std::uint8_t* now = frame + from;
        std::uint8_t* screen = screen_.data() + from;
        std::uint8_t* shown = out.shown.data() + to;
        std::uint8_t* changes = out.changes.data() + to;
        std::size_t same = 0;
        for (std::size_t x = 0; x < w; ++x) {
            const bool unchanged = now[x] == screen[x];
            same += unchanged ? 1 : 0;
            changes[x] = unchanged ? kTransparentIndex : now[x];
        }
        kept += same;
        std::memcpy(shown, now, w);
        std::memcpy(screen, now, w);
    }
    out.unchanged = first ? 0 : kept;
    if (out.unchanged == 0) {
        out.changes.clear();
    }
}

}  // namespace plaxon
