#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Color.h"
#include "core/cellpattern/CellPatternChoice.h"

namespace plaxon {

// The table, named after the Table Properties panel's fields; unset values keep the model's
// defaults.
struct TableOptions {
    std::optional<int> tableWidth;
    std::optional<int> tableHeight;
    std::optional<int> border;
    std::optional<int> rows;
    std::optional<int> columns;
    std::optional<Rgb> cellColor;
    std::optional<Rgb> pageColor;
    bool hideCells = false;
};

// The animation, named after the animation dialogs' fields; unset values keep the dialog's
// initial values. Colours are already resolved with the animation colour list.
struct AnimationOptions {
    std::string kind;  // empty: no animation
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> angle;
    std::optional<int> speed;
    std::optional<int> stripes;
    std::optional<int> stripeWidth;
    std::optional<int> stripeDistance;
    std::optional<int> backgroundStripes;
    std::optional<int> colors;
    std::optional<int> cloudSize;
    std::optional<int> cloudBumps;
    std::optional<int> cloudSqueeze;
    std::optional<int> cloudGradient;
    std::optional<int> cloudDistance;
    std::optional<int> cloudsPerSecond;
    std::optional<int> colorShift;
    std::optional<int> length;
    std::optional<Rgb> backgroundColor;
    std::array<std::optional<Rgb>, 5> stripeColors;
    std::array<std::optional<Rgb>, 5> cloudColors;
    std::optional<std::string> picture;
    std::optional<std::uint32_t> seed;
    bool noDither = false;
    bool tile = false;
    bool fitToCell = false;
};

struct CliOptions {
    std::string name;
    TableOptions table;
    AnimationOptions animation;
    CellPatternChoice cellPattern;
    std::optional<std::string> dumpFramesFolder;
    bool json = false;
    bool force = false;  // write an animation however large the estimate
};

}  // namespace plaxon
