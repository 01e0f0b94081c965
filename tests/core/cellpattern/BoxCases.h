#pragma once

#include <ostream>
#include <vector>

#include "core/image/Canvas.h"

namespace plaxon::test {

struct TableShape {
    int width, height, border, rows, columns;
};

inline constexpr TableShape kDefaultTable{450, 200, 5, 2, 3};

// A rectangle pattern and the boxes its cells get, row by row.
struct BoxCase {
    const char* name;
    TableShape table;
    int border;
    int margin;
    std::vector<std::vector<Rect>> boxes;  // [row][column]
};

inline void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

// The documented boxes of the default table and a few tables of other shapes.
inline std::vector<BoxCase> boxCases() {
    return {
        {"WideBorderNoMargin",
         kDefaultTable,
         5,
         0,
         {{{0, 0, 152, 101}, {148, 0, 300, 101}, {296, 0, 448, 101}},
          {{0, 97, 152, 199}, {148, 97, 300, 199}, {296, 97, 448, 199}}}},
        {"EvenMargin",
         kDefaultTable,
         5,
         2,
         {{{3, 3, 149, 98}, {151, 3, 297, 98}, {299, 3, 445, 98}},
          {{3, 100, 149, 196}, {151, 100, 297, 196}, {299, 100, 445, 196}}}},
        {"OddMargin",
         kDefaultTable,
         5,
         3,
         {{{4, 4, 149, 98}, {152, 4, 297, 98}, {300, 4, 445, 98}},
          {{4, 101, 149, 196}, {152, 101, 297, 196}, {300, 101, 445, 196}}}},
        {"ThinBorderNoMargin",
         kDefaultTable,
         2,
         0,
         {{{0, 0, 150, 99}, {148, 0, 298, 99}, {296, 0, 446, 99}},
          {{0, 97, 150, 197}, {148, 97, 298, 197}, {296, 97, 446, 197}}}},
        {"NegativeEvenMarginWidens",
         kDefaultTable,
         5,
         -2,
         {{{1, 1, 151, 100}, {149, 1, 299, 100}, {297, 1, 447, 100}},
          {{1, 98, 151, 198}, {149, 98, 299, 198}, {297, 98, 447, 198}}}},
        // A border of 0 draws the thinnest line and shifts nothing.
        {"ZeroBorderNoMargin",
         {90, 40, 0, 1, 3},
         0,
         0,
         {{{0, 0, 30, 40}, {30, 0, 60, 40}, {60, 0, 90, 40}}}},
        // Border 3 still shifts the box by its whole width; 4 is the first centred one.
        {"BorderThreeNoMargin", {100, 60, 0, 1, 2}, 3, 0, {{{-3, -3, 50, 60}, {47, -3, 100, 60}}}},
        {"BorderFourNoMargin", {100, 60, 0, 1, 2}, 4, 0, {{{-2, -2, 52, 62}, {48, -2, 102, 62}}}},
        // Odd table border: its half is truncated.
        {"OddTableBorderWideMargin",
         {121, 41, 1, 1, 3},
         1,
         10,
         {{{5, 5, 35, 35}, {45, 5, 75, 35}, {85, 5, 115, 35}}}},
        {"ThreeRowsOneColumn",
         {60, 93, 3, 3, 1},
         2,
         4,
         {{{3, 3, 56, 29}}, {{3, 33, 56, 59}}, {{3, 63, 56, 89}}}},
        // A margin wider than the cell turns the box inside out; it is kept as computed.
        {"MarginWiderThanCell", {40, 20, 0, 1, 1}, 1, 50, {{{25, 25, 15, -5}}}},
    };
}

}  // namespace plaxon::test
