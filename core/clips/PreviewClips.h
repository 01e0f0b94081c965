#pragma once

#include <array>
#include <string_view>

namespace plaxon {

// One entry of the animation type chooser: its list text, the file of its preview clip in the
// program's "clips" folder, and how many frames that clip has.
struct PreviewClip {
    std::string_view title;
    std::string_view fileName;
    int frames;
};

// In the chooser's order; the chosen type is the position plus 1.
inline constexpr std::array<PreviewClip, 5> kPreviewClips{{
    {"Moving Stripes", "moving-stripes.avi", 12},
    {"Rotating Stripes", "rotating-stripes.avi", 8},
    {"Blinking Clouds", "blinking-clouds.avi", 20},
    {"Flowing Clouds", "flowing-clouds.avi", 18},
    {"Dynamic Picture", "dynamic-picture.avi", 18},
}};

inline constexpr std::string_view kPreviewClipFolder = "clips";
inline constexpr int kPreviewClipWidth = 200;
inline constexpr int kPreviewClipHeight = 160;

}  // namespace plaxon
