#pragma once

#include <vector>

namespace plaxon {

// How far a cloud may reach beyond its centre: vertically size + bumps, horizontally that
// plus the squeeze. Clouds closer than this to the right or bottom edge wrap around.
struct CloudMargins {
    int vertical = 0;
    int horizontal = 0;
};

// Margins from the cloud fields as the user left them. Saturated far beyond any canvas so that
// huge fields cannot overflow the coordinates built on them.
CloudMargins cloudMargins(int size, int bumps, int squeeze);

struct CloudPlace {
    int x = 0;
    int y = 0;
    bool operator==(const CloudPlace&) const = default;
};

// The places a cloud at `centre` is drawn on a width × height canvas so that the canvas tiles
// seamlessly: the cloud itself, then its copies shifted left, up, and both.
std::vector<CloudPlace> wrappedPlaces(CloudPlace centre, int width, int height,
                                      CloudMargins margins);

}  // namespace plaxon
