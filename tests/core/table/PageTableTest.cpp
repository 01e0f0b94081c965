/*
 * Writes tables as HTML pages and reads them back, to prove that the reader recovers what the
 * writer puts into the markup. Each case goes from a PageCase through modelOf to a page in the
 * temporary folder and back to a second model, which is compared property by property. Two more
 * tests check that foreign or cut-off pages are refused and that a missing file is reported with
 * its path.
 */
#include "core/table/PageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/table/PageWriter.h"

namespace plaxon {
namespace {

struct PageCase {
    const char* name;
    bool showCells;
    bool cellPattern;
    int width;
    int height;
    int border;
    int rows;
    int columns;
    Rgb cellColor;
    Rgb pageColor;
};

// GoogleTest finds this overload by argument type and prints the case name in failures in place of
// the raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets all the properties the round trip compares, so none of them passes merely because both
// models hold a default.
TableModel modelOf(const PageCase& c) {
    TableModel model;
    model.setShowCells(c.showCells);
    model.setHasCellPattern(c.cellPattern);
    model.setTableWidth(c.width);
    model.setTableHeight(c.height);
    model.setBorder(c.border);
    model.setRows(c.rows);
    model.setColumns(c.columns);
    model.setCellColor(c.cellColor);
    model.setPageColor(c.pageColor);
    return model;
}

// The case name is part of the file name, so cases run side by side do not overwrite each other's
// page.
std::filesystem::path pagePath(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("plaxon-page-table-") + name + ".htm");
}

class PageTableTest : public testing::TestWithParam<PageCase> {};

TEST_P(PageTableTest, ReadsBackTheTableTheWriterWrote) {
    const TableModel written = modelOf(GetParam());
    const std::filesystem::path path = pagePath(GetParam().name);
    ASSERT_TRUE(written.writePage(path.string(), "shop"));
    const Result<TableModel> read = readTableFromPage(path.string());
    // Removed before the result is checked, as a failed ASSERT would return and leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << read.message();
    const TableModel& table = read.value();
    EXPECT_EQ(table.showCells(), written.showCells());
    EXPECT_EQ(table.hasCellPattern(), written.hasCellPattern());
    EXPECT_EQ(table.tableWidth(), written.tableWidth());
    EXPECT_EQ(table.tableHeight(), written.tableHeight());
    EXPECT_EQ(table.cellColor(), written.cellColor());
    EXPECT_EQ(table.pageColor(), written.pageColor());
    // Hidden cells leave no grid in the markup: spacing, rows and columns stay the defaults.
    const TableModel grid = written.showCells() ? written : TableModel();
    EXPECT_EQ(table.border(), grid.border());
    EXPECT_EQ(table.rows(), grid.rows());
    EXPECT_EQ(table.columns(), grid.columns());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PageTableTest,
    testing::Values(PageCase{"defaults", true, false, 450, 200, 5, 2, 3, kWhite, kWhite},
                    PageCase{"patterned", true, true, 300, 120, 2, 4, 6, makeRgb(1, 2, 3),
                             makeRgb(200, 100, 50)},
                    PageCase{"hidden", false, false, 640, 480, 9, 7, 8, kBlack, kWhite},
                    PageCase{"hiddenPatterned", false, true, 100, 80, 0, 1, 1, kWhite, kBlack},
                    PageCase{"oneCell", true, false, 10, 10, 0, 1, 1, makeRgb(9, 9, 9), kBlack}),
    [](const testing::TestParamInfo<PageCase>& row) { return std::string(row.param.name); });

TEST(PageTableTest, PagesNotWrittenByPlaxonAreRefused) {
    TableModel model;
    const Result<std::string> page = pageText(model, "shop");
    ASSERT_TRUE(page);
    const std::string text = page.value();
    // In turn: a page with no table, an empty text, a page cut off before its first colour
    // attribute, and a complete page under another title.
    for (const std::string& foreign :
         {std::string("<html>kept</html>"), std::string(),
          text.substr(0, text.find("bgcolor")),  // truncated inside the table
          [&] {
              std::string other = text;
              // Both titles are 13 characters long and the rest stays as written, so only the
              // title can cause the refusal.
              other.replace(other.find("<title>Plaxon"), 13, "<title>Other ");
              return other;
          }()}) {
        const Result<TableModel> read = tableFromPage(foreign);
        ASSERT_FALSE(read) << foreign;
        EXPECT_NE(read.message().find("not written by Plaxon"), std::string::npos);
    }
}

TEST(PageTableTest, AMissingPageNamesTheSystemsReason) {
    const Result<TableModel> read = readTableFromPage("/nonexistent/plaxon/shop.htm");
    ASSERT_FALSE(read);
    EXPECT_NE(read.message().find("/nonexistent/plaxon/shop.htm"), std::string::npos);
    // The start of the system's text for ENOENT, which shows that the cause is passed on along
    // with the path.
    EXPECT_NE(read.message().find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace plaxon
