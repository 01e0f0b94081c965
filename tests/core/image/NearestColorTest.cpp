#include "core/image/NearestColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace plaxon {
namespace {

// Entry 0 sits where many colours would choose it, were it allowed.
constexpr Rgb kReserved = makeRgb(128, 128, 128);

// The nearest entry by comparing every one: the first of equally near entries.
int nearestByComparing(const std::vector<Rgb>& entries, Rgb color) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int dr = redOf(entries[i]) - redOf(color);
        const int dg = greenOf(entries[i]) - greenOf(color);
        const int db = blueOf(entries[i]) - blueOf(color);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

Rgb randomColor(std::mt19937& random) {
    return static_cast<Rgb>(random() & 0xFFFFFF);
}

Rgb colorOf(int red, int green, int blue) {
    const auto cut = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return makeRgb(cut(red), cut(green), cut(blue));
}

std::vector<Rgb> oneColor(std::mt19937&) {
    return {makeRgb(90, 160, 30)};
}

std::vector<Rgb> randomColors(std::mt19937& random) {
    std::vector<Rgb> colors(255);
    std::generate(colors.begin(), colors.end(), [&] { return randomColor(random); });
    return colors;
}

// Each of 100 colours two or three times, scattered.
std::vector<Rgb> repeatedColors(std::mt19937& random) {
    std::vector<Rgb> distinct(100);
    std::generate(distinct.begin(), distinct.end(), [&] { return randomColor(random); });
    std::vector<Rgb> colors = distinct;
    colors.insert(colors.end(), distinct.begin(), distinct.end());
    colors.insert(colors.end(), distinct.begin(), distinct.begin() + 55);
    std::shuffle(colors.begin(), colors.end(), random);
    return colors;
}

std::vector<Rgb> greys(std::mt19937& random) {
    std::vector<Rgb> colors;
    for (int v = 0; v < 255; ++v) {
        colors.push_back(colorOf(v, v, v));
    }
    std::shuffle(colors.begin(), colors.end(), random);
    return colors;
}

// Six levels a channel, 50 apart: colours halfway between levels are as near to several
// entries, listed in no particular order.
std::vector<Rgb> evenLattice(std::mt19937& random) {
    std::vector<Rgb> colors;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                colors.push_back(colorOf(50 * r, 50 * g, 50 * b));
            }
        }
    }
    std::shuffle(colors.begin(), colors.end(), random);
    return colors;
}

// Entries packed into a corner of colour space: far colours have them all nearly as near.
std::vector<Rgb> cluster(std::mt19937& random) {
    std::vector<Rgb> colors;
    for (int i = 0; i < 255; ++i) {
        colors.push_back(colorOf(120 + i % 8, 60 + i / 8 % 8, 200 + i / 64));
    }
    std::shuffle(colors.begin(), colors.end(), random);
    return colors;
}

// As near to the corner (4, 4, 4) as each other, the first from outside its cube of 4 a side,
// the second from the far side inside it.
std::vector<Rgb> cornerTie(std::mt19937&) {
    return {makeRgb(1, 1, 1), makeRgb(7, 7, 7)};
}

// Values either side of where colour space is cut.
constexpr std::array<int, 15> kEdges = {0,  1,   3,   4,   15,  16,  17, 63,
                                        64, 127, 128, 129, 252, 254, 255};

std::vector<Rgb> edgeColors(std::mt19937& random) {
    std::vector<Rgb> colors;
    for (int i = 0; i < 255; ++i) {
        colors.push_back(colorOf(kEdges[random() % kEdges.size()], kEdges[random() % kEdges.size()],
                                 kEdges[random() % kEdges.size()]));
    }
    return colors;
}

// Random colours, every combination of edge values, and colours around each entry.
std::vector<Rgb> probes(const std::vector<Rgb>& entries, std::mt19937& random) {
    std::vector<Rgb> colors(20000);
    std::generate(colors.begin(), colors.end(), [&] { return randomColor(random); });
    for (const int r : kEdges) {
        for (const int g : kEdges) {
            for (const int b : kEdges) {
                colors.push_back(colorOf(r, g, b));
            }
        }
    }
    std::uniform_int_distribution<int> offset(-30, 30);
    for (const Rgb entry : entries) {
        for (int i = 0; i < 40; ++i) {
            colors.push_back(colorOf(redOf(entry) + offset(random), greenOf(entry) + offset(random),
                                     blueOf(entry) + offset(random)));
        }
    }
    std::shuffle(colors.begin(), colors.end(), random);
    return colors;
}

struct PaletteCase {
    std::string name;
    std::vector<Rgb> (*colors)(std::mt19937&);
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.name;
}

class NearestColorTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(NearestColorTest, AgreesWithComparingEveryEntry) {
    std::mt19937 random(7);
    std::vector<Rgb> entries{kReserved};
    const std::vector<Rgb> colors = GetParam().colors(random);
    entries.insert(entries.end(), colors.begin(), colors.end());
    NearestColor nearest(entries);
    int mismatches = 0;
    for (const Rgb color : probes(entries, random)) {
        const int expected = nearestByComparing(entries, color);
        const int found = nearest.find(color);
        if (found != expected && ++mismatches <= 5) {
            ADD_FAILURE() << colorText(color) << ": entry " << found << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, NearestColorTest,
    ::testing::Values(PaletteCase{"OneColor", oneColor}, PaletteCase{"Random", randomColors},
                      PaletteCase{"Repeated", repeatedColors}, PaletteCase{"Greys", greys},
                      PaletteCase{"EvenLattice", evenLattice}, PaletteCase{"Cluster", cluster},
                      PaletteCase{"CornerTie", cornerTie}, PaletteCase{"Edges", edgeColors}),
    [](const ::testing::TestParamInfo<PaletteCase>& param) { return param.param.name; });

}  // namespace
}  // namespace plaxon
