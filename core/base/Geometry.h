#pragma once

namespace plaxon {

struct Point {
    int x = 0;
    int y = 0;
};

// A box in pixels; right and bottom lie just outside it, as in the platform drawing the
// generators were designed for.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

}  // namespace plaxon
