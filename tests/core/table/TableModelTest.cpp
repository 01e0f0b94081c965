/*
 * Checks the table model's starting values, the limits its setters apply and the cell size it
 * derives. The limit tests share one body: each case changes a fresh model through its own
 * function, reads one property back and compares it with the expected number. Because each model
 * starts from the defaults, the expected border limits depend on the starting width of 450 and
 * height of 200.
 */
#include "core/table/TableModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace plaxon {
namespace {

TEST(TableModel, DefaultsDescribeTheStarterTable) {
    const TableModel model;
    EXPECT_TRUE(model.showCells());
    EXPECT_EQ(model.tableWidth(), 450);
    EXPECT_EQ(model.tableHeight(), 200);
    EXPECT_EQ(model.border(), 5);
    EXPECT_EQ(model.rows(), 2);
    EXPECT_EQ(model.columns(), 3);
    EXPECT_EQ(model.cellColor(), kWhite);
    EXPECT_EQ(model.pageColor(), kWhite);
    EXPECT_FALSE(model.hasCellPattern());
    // Derived from the grid: 450 / 3 columns is 150 and 200 / 2 rows is 100, with no border taken
    // off.
    EXPECT_EQ(model.cellWidth(), 150);
    EXPECT_EQ(model.cellHeight(), 100);
}

// One row of the limit table. The setter function may make several calls, since some limits depend
// on the order of changes; the name also becomes part of the test's name.
struct ClampCase {
    const char* name;
    std::function<void(TableModel&)> set;
    std::function<int(const TableModel&)> get;
    int expected;
};

// GoogleTest finds this overload by argument lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class TableModelClamp : public testing::TestWithParam<ClampCase> {};

// Every setter stores a value the page writer can use, silently.
TEST_P(TableModelClamp, StoresTheClampedValue) {
    TableModel model;
    GetParam().set(model);
    EXPECT_EQ(GetParam().get(model), GetParam().expected);
}

const auto width = [](const TableModel& m) { return m.tableWidth(); };
const auto height = [](const TableModel& m) { return m.tableHeight(); };
const auto border = [](const TableModel& m) { return m.border(); };
const auto rows = [](const TableModel& m) { return m.rows(); };
const auto columns = [](const TableModel& m) { return m.columns(); };

// Width and height stop at 2, rows, columns and border at 1. The border also has an upper limit,
// half the smaller side: 150 is asked for at 450 x 200, and 200 / 2 = 100 is stored.
INSTANTIATE_TEST_SUITE_P(
    Setters, TableModelClamp,
    testing::Values(
        ClampCase{"WidthZero", [](TableModel& m) { m.setTableWidth(0); }, width, 2},
        ClampCase{"WidthNegative", [](TableModel& m) { m.setTableWidth(-30); }, width, 2},
        ClampCase{"WidthMin", [](TableModel& m) { m.setTableWidth(INT_MIN); }, width, 2},
        ClampCase{"WidthMax", [](TableModel& m) { m.setTableWidth(INT_MAX); }, width, INT_MAX},
        ClampCase{"HeightZero", [](TableModel& m) { m.setTableHeight(0); }, height, 2},
        ClampCase{"HeightOne", [](TableModel& m) { m.setTableHeight(1); }, height, 2},
        ClampCase{"BorderHalfHeight", [](TableModel& m) { m.setBorder(150); }, border, 100},
        ClampCase{"BorderZero", [](TableModel& m) { m.setBorder(0); }, border, 1},
        ClampCase{"BorderNegative", [](TableModel& m) { m.setBorder(-7); }, border, 1},
        ClampCase{"BorderHalfWidth",
                  [](TableModel& m) {
                      // The height has to grow first so that the width becomes the smaller side:
                      // 450 / 2 = 225. Set in the other order, the border would already have been
                      // cut to 100.
                      m.setTableHeight(1000);
                      m.setBorder(400);
                  },
                  border, 225},
        ClampCase{"BorderKeptWhenWidthShrinks",
                  [](TableModel& m) {
                      // The limit is applied when the border is set and not again later: 30 stays,
                      // although a width of 10 would now allow only 5.
                      m.setBorder(30);
                      m.setTableWidth(10);
                  },
                  border, 30},
        ClampCase{"BorderOfTinyTableIsOne",
                  [](TableModel& m) {
                      // Half of 2 is 1, so the upper and lower limits meet and 1 is the only
                      // border possible.
                      m.setTableWidth(2);
                      m.setTableHeight(2);
                      m.setBorder(50);
                  },
                  border, 1},
        ClampCase{"RowsZero", [](TableModel& m) { m.setRows(0); }, rows, 1},
        ClampCase{"ColumnsZero", [](TableModel& m) { m.setColumns(0); }, columns, 1},
        ClampCase{"ColumnsNegative", [](TableModel& m) { m.setColumns(-4); }, columns, 1}),
    [](const testing::TestParamInfo<ClampCase>& caseInfo) { return caseInfo.param.name; });

TEST(TableModel, CellSizeFollowsTheGrid) {
    TableModel model;
    model.setTableWidth(301);
    model.setColumns(4);
    model.setTableHeight(99);
    model.setRows(10);
    // Integer division drops the remainder: 301 / 4 gives 75 and 99 / 10 gives 9.
    EXPECT_EQ(model.cellWidth(), 75);
    EXPECT_EQ(model.cellHeight(), 9);
}

}  // namespace
}  // namespace plaxon
