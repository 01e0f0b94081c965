#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plaxon {

// A 24-bit colour: red in the low byte, then green, then blue; the high byte is zero.
using Rgb = std::uint32_t;

constexpr Rgb makeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Rgb{red} | (Rgb{green} << 8) | (Rgb{blue} << 16);
}
constexpr std::uint8_t redOf(Rgb c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(Rgb c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(Rgb c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

constexpr Rgb kWhite = makeRgb(255, 255, 255);
constexpr Rgb kBlack = makeRgb(0, 0, 0);

// "#rrggbb" with lowercase digits, as pages write colours.
std::string colorText(Rgb color);

// Reads "#rrggbb" (either case); nothing for any other text.
std::optional<Rgb> parseColorText(std::string_view text);

// One entry of a colour list: what the drop-down shows and the colour it stands for.
struct NamedColor {
    std::string_view name;
    Rgb color;
};

// The two colour lists differ only in "Black": the table's colours take pure black, the
// animations a near-black that stays visible against transparent index 0.
enum class ColorList { Page, Animation };

inline constexpr int kColorItemCount = 17;  // "Custom..." and the 16 named colours
inline constexpr int kCustomColorItem = 0;

// Item `index` (0 "Custom..." to 16 "Teal") of the given list.
NamedColor colorItem(ColorList list, int index);

// The colour named `name` (case-insensitive, "Custom..." excluded) in the given list, or
// a "#rrggbb" text; nothing when it is neither.
std::optional<Rgb> colorByNameOrText(ColorList list, std::string_view name);

}  // namespace plaxon
