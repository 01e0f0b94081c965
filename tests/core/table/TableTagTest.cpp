/*
 * Checks how the table's markup is cut out of a page, first on strings and then through a file.
 * Both ways must give the same kind of cut, and a file that cannot be opened must give an error
 * instead of an empty tag.
 */
#include "core/table/TableTag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace plaxon {
namespace {

struct TagCase {
    const char* page;
    const char* tag;
};

// PrintToString escapes carriage returns and line feeds, so a one-character difference at the end
// of a cut is visible in a failure.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << "{page " << testing::PrintToString(c.page) << ", tag " << testing::PrintToString(c.tag)
        << "}";
}

class TableTagTest : public testing::TestWithParam<TagCase> {};

// In the first page the cut loses only the line feed before the closing body tag; the carriage
// return stays.
TEST_P(TableTagTest, CutsFromTheTableUpToTwoBeforeTheBodyEnd) {
    EXPECT_EQ(cutTableTag(GetParam().page), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TableTagTest,
    testing::Values(
        TagCase{"<body>\r\n<table a>\r\n<tr></tr>\r\n</table>\r\n</body>\r\n</html>\r\n",
                "<table a>\r\n<tr></tr>\r\n</table>\r"},
        // Without a table the start counts as 0, the length still from -1.
        TagCase{"<p>no table</p>\r\n</body>", "<p>no table</p>\r\n"},
        TagCase{"<table>\r\nno end", ""},  // negative length
        TagCase{"</body><table>", ""}, TagCase{"", ""}));

TEST(TableTagTest, ReadsTheWorkingPageAsBytes) {
    const auto path = std::filesystem::temp_directory_path() / "plaxon-tag-test.htm";
    {
        // Binary mode stops the platform from changing the line ends, and the block closes the
        // stream so that the reader finds the complete file.
        std::ofstream page(path, std::ios::binary);
        page << "<body>\r\n<table x>\r\n</table>\r\n</body>\r\n";
    }
    const Result<std::string> tag = readTableTag(path.string());
    ASSERT_TRUE(tag.isOk());
    EXPECT_EQ(tag.value(), "<table x>\r\n</table>\r");
    std::filesystem::remove(path);

    // The path was removed just above, so the same name now serves as the missing file.
    const Result<std::string> missing = readTableTag(path.string());
    ASSERT_FALSE(missing.isOk());
    EXPECT_EQ(missing.message(), "Cannot open " + path.string());
}

}  // namespace
}  // namespace plaxon
