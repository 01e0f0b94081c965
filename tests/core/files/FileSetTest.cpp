/*
 * Checks how the page, animation, cell pattern and design paths of one set are derived from a
 * single name. saveTargetFor starts from the path the user chose and also yields the title, while
 * fileSetFor starts from a folder and a title.
 */
#include "core/files/FileSet.h"

#include <gtest/gtest.h>

namespace plaxon {
namespace {

// One chosen path and what must come of it. The design path has no field, because the test derives
// it from page.
struct SaveCase {
    const char* chosen;
    const char* page;
    const char* animation;
    const char* cellPattern;
    const char* title;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be shown as raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << "{chosen " << testing::PrintToString(c.chosen) << ", page "
        << testing::PrintToString(c.page) << ", animation " << testing::PrintToString(c.animation)
        << ", cellPattern " << testing::PrintToString(c.cellPattern) << ", title "
        << testing::PrintToString(c.title) << "}";
}

class SaveTargetTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveTargetTest, DropsTheExtensionAndNamesTheThreeFiles) {
    const SaveCase& c = GetParam();
    const SaveTarget target = saveTargetFor(c.chosen);
    EXPECT_EQ(target.files.page, c.page);
    EXPECT_EQ(target.files.animation, c.animation);
    EXPECT_EQ(target.files.cellPattern, c.cellPattern);
    // Swaps the last four characters of the expected page for the design's extension, so
    // "/web/shop.htm" gives "/web/shop.plaxon". This needs each page in the table to end in
    // ".htm".
    EXPECT_EQ(target.files.design,
              std::string(c.page).replace(std::string(c.page).size() - 4, 4, ".plaxon"));
    EXPECT_EQ(target.title, c.title);
}

// Only the last extension of the file name is dropped, and a dot in a folder name does not count:
// "/a.b/c.d.htm" has the title "c.d", and "/a.b/plain" keeps its whole name.
INSTANTIATE_TEST_SUITE_P(
    Chosen, SaveTargetTest,
    testing::Values(
        SaveCase{"/web/shop.html", "/web/shop.htm", "/web/shop.gif", "/web/shop-cell.gif", "shop"},
        SaveCase{"/web/shop", "/web/shop.htm", "/web/shop.gif", "/web/shop-cell.gif", "shop"},
        SaveCase{"/a.b/c.d.htm", "/a.b/c.d.htm", "/a.b/c.d.gif", "/a.b/c.d-cell.gif", "c.d"},
        SaveCase{"/a.b/plain", "/a.b/plain.htm", "/a.b/plain.gif", "/a.b/plain-cell.gif", "plain"},
        SaveCase{"local.htm", "local.htm", "local.gif", "local-cell.gif", "local"}));

TEST(FileSetTest, NamesTheWorkingFilesAfterTheTitle) {
    const FileSet set = fileSetFor("/run/plaxon-x/1/", "Untitled1");
    EXPECT_EQ(set.page, "/run/plaxon-x/1/Untitled1.htm");
    EXPECT_EQ(set.animation, "/run/plaxon-x/1/Untitled1.gif");
    EXPECT_EQ(set.cellPattern, "/run/plaxon-x/1/Untitled1-cell.gif");
    EXPECT_EQ(set.design, "/run/plaxon-x/1/Untitled1.plaxon");
}

TEST(FileSetTest, WebPNamesTheAnimationAndTheCellPatternOnly) {
    // Without the format argument, as in the table above, the same path gives ".gif" names.
    const SaveTarget target = saveTargetFor("/web/shop.htm", AnimationFormat::WebP);
    EXPECT_EQ(target.files.page, "/web/shop.htm");
    EXPECT_EQ(target.files.animation, "/web/shop.webp");
    EXPECT_EQ(target.files.cellPattern, "/web/shop-cell.webp");
    EXPECT_EQ(target.files.design, "/web/shop.plaxon");
    EXPECT_EQ(target.title, "shop");
}

}  // namespace
}  // namespace plaxon
