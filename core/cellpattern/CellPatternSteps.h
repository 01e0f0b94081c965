#pragma once

namespace plaxon {

class GeneratorBase;
class TableModel;

// The initial measurements of the shape patterns, as the shape dialogs offer them.
inline constexpr int kDefaultPatternBorder = 5;
inline constexpr int kDefaultRectangleMargin = 0;
inline constexpr int kDefaultRoundRectMargin = 2;
inline constexpr int kDefaultCornerRadius = 50;

// The table's geometry into the generator's copies (cell colour, width, height, rows, columns,
// border); the generator's setters clamp them.
void copyTableInto(const TableModel& table, GeneratorBase& generator);
// Whether the generator's copies of what a mask is drawn from (width, height, rows, columns,
// border) are `table`'s.
bool tableCopiesMatch(const TableModel& table, const GeneratorBase& generator);

// Records where a chosen pattern goes: with `separateFile` the page lays a cell pattern file
// over the animation, otherwise the generator cuts the pattern into its frames.
void choosePatternTarget(TableModel& table, GeneratorBase& generator, bool separateFile);

// No pattern at all: the page loses its cell layer and the frames are no longer cut. The mask
// and any cell pattern file already written stay as they are.
void dropPattern(TableModel& table, GeneratorBase& generator);

// The animation takes the table's size, so a mask cut into its frames covers them exactly.
void fitAnimationToTable(const TableModel& table, GeneratorBase& generator);

}  // namespace plaxon
