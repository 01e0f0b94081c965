#include "core/base/Color.h"

#include <algorithm>
#include <cctype>

namespace plaxon {

namespace {

constexpr std::array<NamedColor, kColorItemCount> kPageColors{{
    {"Custom...", makeRgb(0xff, 0xff, 0xff)},
    {"White", makeRgb(0xff, 0xff, 0xff)},
    {"Black", makeRgb(0x00, 0x00, 0x00)},
    {"Red", makeRgb(0xff, 0x00, 0x00)},
    {"Lime", makeRgb(0x00, 0xff, 0x00)},
    {"Blue", makeRgb(0x00, 0x00, 0xff)},
    {"Magenta", makeRgb(0xff, 0x00, 0xff)},
    {"Yellow", makeRgb(0xff, 0xff, 0x00)},
    {"Cyan", makeRgb(0x00, 0xff, 0xff)},
    {"Silver", makeRgb(0xc0, 0xc0, 0xc0)},
    {"Gray", makeRgb(0x80, 0x80, 0x80)},
    {"Marron", makeRgb(0x80, 0x00, 0x00)},
    {"Green", makeRgb(0x00, 0x80, 0x00)},
    {"Navy", makeRgb(0x00, 0x00, 0x80)},
    {"Purple", makeRgb(0x80, 0x00, 0x80)},
    {"Olive", makeRgb(0x80, 0x80, 0x00)},
    {"Teal", makeRgb(0x00, 0x80, 0x80)},
}};

constexpr int kBlackItem = 2;
constexpr Rgb kAnimationBlack = makeRgb(0x0f, 0x0f, 0x0f);

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string colorText(Rgb color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t component : {redOf(color), greenOf(color), blueOf(color)}) {
        text += kDigits[component >> 4];
        text += kDigits[component & 0xF];
    }
    return text;
}

std::optional<Rgb> parseColorText(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::array<std::uint8_t, 3> components{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        components[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return makeRgb(components[0], components[1], components[2]);
}

NamedColor colorItem(ColorList list, int index) {
    const int clamped = std::clamp(index, 0, kColorItemCount - 1);
    NamedColor item = kPageColors[static_cast<std::size_t>(clamped)];
    if (list == ColorList::Animation && clamped == kBlackItem)
        item.color = kAnimationBlack;
    return item;
}

std::optional<Rgb> colorByNameOrText(ColorList list, std::string_view name) {
    if (const auto parsed = parseColorText(name))
        return parsed;
    for (int i = 1; i < kColorItemCount; ++i) {
        const NamedColor item = colorItem(list, i);
        if (equalsIgnoringCase(item.name, name))
            return item.color;
    }
    return std::nullopt;
}

}  // namespace plaxon
