#include "core/cellpattern/CellPatternChoice.h"
#include "core/save/CellPatternSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/anim/GeneratorBase.h"
#include "core/cellpattern/MaskBuilder.h"
#include "core/files/PendingFiles.h"
#include "core/table/TableModel.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// The size and border differ from those the fixture gives its generator (300 × 120 with border 4
// here, 450 × 200 with border 5 there), so finding these values in the generator later proves they
// were copied.
TableModel sampleTable() {
    TableModel table;
    table.setTableWidth(300);
    table.setTableHeight(120);
    table.setBorder(4);
    table.setRows(3);
    table.setColumns(4);
    table.setCellColor(makeRgb(0, 128, 0));
    return table;
}

// Mask pixels as palette indices, row by row.
std::vector<int> indicesOf(const Image& image) {
    std::vector<int> indices;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            indices.push_back(image.index(x, y));
        }
    }
    return indices;
}

class ApplyCellPatternTest : public testing::Test {
protected:
    // The animation size, 80 × 60, matches no table size used here, so a test can tell whether it
    // was kept or replaced.
    ApplyCellPatternTest() : generator(80, 60, 450, 200, 5) {
        generator.setCellPatternPath(folder.file("t-cell.gif"));
    }

    test::TestDir folder;
    GeneratorBase generator;
};

// A cut pattern built for 3 rows is built again once the table has 2, as a fresh cut of the
// new table would be; the animation keeps the size it had.
TEST_F(ApplyCellPatternTest, ACutPatternFollowsTheTable) {
    TableModel table = sampleTable();
    CellPatternChoice options;
    options.pattern = "rect";
    PendingFiles pending;
    ASSERT_TRUE(applyCellPattern(options, table, generator, pending).isOk());
    generator.setWidth(200);
    generator.setHeight(90);
    const std::vector<int> threeRows = indicesOf(*generator.maskSource());
    ASSERT_TRUE(relayCellPattern(options, table, generator, pending).isOk());
    EXPECT_EQ(indicesOf(*generator.maskSource()), threeRows);  // nothing changed

    table.setRows(2);
    ASSERT_TRUE(relayCellPattern(options, table, generator, pending).isOk());
    GeneratorBase fresh(80, 60, 450, 200, 5);
    ASSERT_TRUE(applyCellPattern(options, table, fresh, pending).isOk());
    EXPECT_NE(indicesOf(*generator.maskSource()), threeRows);
    EXPECT_EQ(indicesOf(*generator.maskSource()), indicesOf(*fresh.maskSource()));
    EXPECT_EQ(generator.rows(), 2);
    EXPECT_EQ(generator.width(), 200);
    EXPECT_EQ(generator.height(), 90);
    EXPECT_TRUE(generator.maskFlag());
    EXPECT_FALSE(fs::exists(generator.cellPatternPath()));
}

// A pattern cut into the frames cannot be cut into a picture the page moves: such a render lays
// it over the table as its own file, and a render of frames cuts it again; the animation keeps
// its size throughout.
TEST_F(ApplyCellPatternTest, ACutPatternIsLaidOverAMovedPictureAndCutAgainForFrames) {
    TableModel table = sampleTable();
    CellPatternChoice cut;
    cut.pattern = "rect";
    PendingFiles pending;
    ASSERT_TRUE(applyCellPattern(cut, table, generator, pending).isOk());
    generator.setWidth(200);
    generator.setHeight(90);
    const std::vector<int> mask = indicesOf(*generator.maskSource());

    OutputSettings css;
    css.motion = Motion::Css;
    const CellPatternChoice overPicture = laidCellPattern(cut, css);
    EXPECT_TRUE(overPicture.separateFile);
    EXPECT_FALSE(laidCellPattern(cut, OutputSettings{}).separateFile);
    ASSERT_TRUE(relayCellPattern(overPicture, table, generator, pending).isOk());
    ASSERT_TRUE(pending.commitAll(Durability::Unsynced).isOk());
    EXPECT_TRUE(table.hasCellPattern());
    EXPECT_FALSE(generator.maskFlag());
    EXPECT_TRUE(fs::exists(generator.cellPatternPath()));
    EXPECT_EQ(indicesOf(*generator.maskSource()), mask);
    // Laid already: nothing more is written.
    fs::remove(generator.cellPatternPath());
    ASSERT_TRUE(relayCellPattern(overPicture, table, generator, pending).isOk());
    ASSERT_TRUE(pending.commitAll(Durability::Unsynced).isOk());
    EXPECT_FALSE(fs::exists(generator.cellPatternPath()));

    ASSERT_TRUE(relayCellPattern(cut, table, generator, pending).isOk());
    EXPECT_FALSE(table.hasCellPattern());
    EXPECT_TRUE(generator.maskFlag());
    EXPECT_EQ(indicesOf(*generator.maskSource()), mask);
    EXPECT_EQ(generator.width(), 200);
    EXPECT_EQ(generator.height(), 90);

    // A generator never given the pattern is left alone.
    GeneratorBase other(80, 60, 450, 200, 5);
    ASSERT_TRUE(relayCellPattern(overPicture, table, other, pending).isOk());
    EXPECT_EQ(other.maskSource(), nullptr);
    EXPECT_FALSE(table.hasCellPattern());
}

// Before a render the generator gets the table's pattern, whatever it was given before (another
// kind's window may have chosen since): the same mask as a fresh cut, no cut for none, and a file
// of its own over a table with a cell layer; the animation keeps its size.
TEST_F(ApplyCellPatternTest, TheTablesPatternIsLaidWhateverTheGeneratorHeld) {
    TableModel table = sampleTable();
    CellPatternChoice held;
    held.pattern = "roundrect";
    CellPatternChoice tables;
    tables.pattern = "rect";
    PendingFiles pending;
    ASSERT_TRUE(applyCellPattern(held, table, generator, pending).isOk());
    generator.setWidth(200);
    generator.setHeight(90);

    ASSERT_TRUE(layTablePattern(tables, table, generator, pending).isOk());
    GeneratorBase fresh(80, 60, 450, 200, 5);
    ASSERT_TRUE(applyCellPattern(tables, table, fresh, pending).isOk());
    EXPECT_EQ(indicesOf(*generator.maskSource()), indicesOf(*fresh.maskSource()));
    EXPECT_TRUE(generator.maskFlag());
    EXPECT_EQ(generator.width(), 200);
    EXPECT_EQ(generator.height(), 90);

    ASSERT_TRUE(layTablePattern(CellPatternChoice{}, table, generator, pending).isOk());
    EXPECT_FALSE(generator.maskFlag());
    EXPECT_FALSE(table.hasCellPattern());

    table.setHasCellPattern(true);
    ASSERT_TRUE(layTablePattern(tables, table, generator, pending).isOk());
    ASSERT_TRUE(pending.commitAll(Durability::Unsynced).isOk());
    EXPECT_FALSE(generator.maskFlag());
    EXPECT_TRUE(table.hasCellPattern());
    EXPECT_TRUE(fs::exists(generator.cellPatternPath()));
    EXPECT_EQ(generator.width(), 200);
}

TEST_F(ApplyCellPatternTest, CellFileCopiesTheTableAndWritesTheFile) {
    TableModel table = sampleTable();
    CellPatternChoice options;
    options.pattern = "rect";
    options.separateFile = true;
    PendingFiles pending;
    const auto written = applyCellPattern(options, table, generator, pending);
    ASSERT_TRUE(written.isOk()) << written.message();
    // The result holds an optional path: filled when a separate file was asked for, empty when the
    // mask stays in the generator, as the next test checks.
    EXPECT_EQ(written.value(), folder.file("t-cell.gif"));
    // The file waits with the rest of its set until the set is put in place.
    EXPECT_FALSE(fs::exists(folder.file("t-cell.gif")));
    ASSERT_TRUE(pending.commitAll(Durability::Unsynced).isOk());
    EXPECT_TRUE(table.hasCellPattern());
    EXPECT_FALSE(generator.maskFlag());
    EXPECT_EQ(generator.tableWidth(), 300);
    EXPECT_EQ(generator.tableHeight(), 120);
    EXPECT_EQ(generator.border(), 4);
    EXPECT_EQ(generator.rows(), 3);
    EXPECT_EQ(generator.columns(), 4);
    EXPECT_EQ(generator.cellColor(), makeRgb(0, 128, 0));
    EXPECT_EQ(generator.width(), 80);  // the animation keeps its size
    EXPECT_TRUE(fs::exists(folder.file("t-cell.gif")));
}

TEST_F(ApplyCellPatternTest, WithoutCellFileTheMaskWaitsAndTheAnimationTakesTheTableSize) {
    TableModel table = sampleTable();
    // Set beforehand so that the later check proves the call clears it, and does not just find an
    // untouched default.
    table.setHasCellPattern(true);
    CellPatternChoice options;
    options.pattern = "roundrect";
    PendingFiles pending;
    const auto written = applyCellPattern(options, table, generator, pending);
    ASSERT_TRUE(written.isOk()) << written.message();
    EXPECT_FALSE(written.value().has_value());
    EXPECT_FALSE(table.hasCellPattern());
    EXPECT_TRUE(generator.maskFlag());
    // The mask is as large as the table, so the animation it will cut goes from 80 × 60 to 300 ×
    // 120.
    EXPECT_EQ(generator.width(), 300);
    EXPECT_EQ(generator.height(), 120);
    ASSERT_NE(generator.maskSource(), nullptr);
    EXPECT_FALSE(fs::exists(folder.file("t-cell.gif")));
}

struct DefaultsCase {
    const char* name;
    const char* pattern;
    // The corner reaches only the rounded builder call; the rectangle row just fills the field
    // with 0.
    int border, corner, margin;  // what the shape dialog shows first
};

void PrintTo(const DefaultsCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeDefaultsTest : public testing::TestWithParam<DefaultsCase> {};

TEST_P(ShapeDefaultsTest, AreTheDialogsInitialValues) {
    const DefaultsCase& c = GetParam();
    const test::TestDir folder;
    TableModel table;
    CellPatternChoice options;
    options.pattern = c.pattern;
    GeneratorBase viaOptions(450, 200, 450, 200, 5);
    viaOptions.setMaskFlag(true);
    PendingFiles pending;
    ASSERT_TRUE(applyCellPattern(options, table, viaOptions, pending).isOk());

    // Copied after the apply, so both generators hold the same table values and only the way the
    // shape's numbers arrive differs: from the defaults in one, spelled out in the other.
    GeneratorBase direct = viaOptions;
    MaskBuilder builder(direct);
    // The conversion to std::string makes this compare text; two const char pointers would compare
    // addresses.
    ASSERT_TRUE((std::string(c.pattern) == "rect"
                     ? builder.buildRectangles(c.border, c.margin)
                     : builder.buildRoundRects(c.border, c.corner, c.margin))
                    .isOk());
    EXPECT_EQ(indicesOf(*viaOptions.maskSource()), indicesOf(*direct.maskSource()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeDefaultsTest,
                         testing::Values(DefaultsCase{"Rectangle", "rect", 5, 0, 0},
                                         DefaultsCase{"RoundRect", "roundrect", 5, 50, 2}),
                         [](const testing::TestParamInfo<DefaultsCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace plaxon
