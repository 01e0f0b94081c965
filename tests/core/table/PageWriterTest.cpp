#include "core/table/PageWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/table/TableModel.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::readFile;

namespace fs = std::filesystem;

std::string toCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

const std::string kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\n"
    "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n<head>\n<title>Plaxon</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
    "<style type=\"text/css\">\n<!--\nbody {\n\tbackground-color: ";

const std::string kDefaultGrid =
    "<table width=\"450\" height=\"200\" border=\"0\" cellpadding=\"0\" cellspacing=\"5\">\n"
    "<tr>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "</tr><tr>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "<td bgcolor=\"#ffffff\">&nbsp;</td>\n"
    "</tr>\n</table>\n";

std::string outerTable(const std::string& page, const std::string& cell, const std::string& gif) {
    return kHead + page +
           ";\n}\n-->\n</style>\n</head>\n<body>\n"
           "<table width=\"450\" height=\"200\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
           "background=\"" +
           gif + "\" bgcolor=\"" + cell + "\">\n<tr>\n<td>";
}

const std::string kPlainTail = "</td>\n</tr>\n</table>\n</body>\n</html>\n";

std::string patternLayer(const std::string& cellGif) {
    return "\n<table width=\"450\" height=\"200\" border=\"0\" cellpadding=\"0\" "
           "cellspacing=\"0\" background=\"" +
           cellGif + "\">\n<tr>\n<td>\n";
}

const std::string kPatternTail =
    "</td>\n</tr>\n</table>\n</td>\n</tr>\n</table>\n</body>\n</html>\n";

struct PageCase {
    const char* name;
    void (*configure)(TableModel&);
    std::string expected;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageText : public testing::TestWithParam<PageCase> {};

// The page's exact text for the variants that change its structure.
TEST_P(PageText, IsExact) {
    TableModel model;
    GetParam().configure(model);
    const auto text = pageText(model, "shop");
    ASSERT_TRUE(text.isOk()) << text.message();
    EXPECT_EQ(text.value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PageText,
    testing::Values(
        PageCase{"Default", [](TableModel&) {},
                 outerTable("#ffffff", "#ffffff", "shop.gif") + kDefaultGrid + kPlainTail},
        PageCase{"CellsHidden", [](TableModel& m) { m.setShowCells(false); },
                 outerTable("#ffffff", "#ffffff", "shop.gif") + kPlainTail},
        PageCase{"PatternWithCells", [](TableModel& m) { m.setHasCellPattern(true); },
                 outerTable("#ffffff", "#ffffff", "shop.gif") + patternLayer("shop-cell.gif") +
                     kDefaultGrid + kPatternTail},
        PageCase{"PatternCellsHidden",
                 [](TableModel& m) {
                     m.setHasCellPattern(true);
                     m.setShowCells(false);
                 },
                 outerTable("#ffffff", "#ffffff", "shop.gif") + patternLayer("shop-cell.gif") +
                     kPatternTail},
        PageCase{"BlackCellsOnGrayPage",
                 [](TableModel& m) {
                     m.setCellColor(kBlack);
                     m.setPageColor(makeRgb(128, 128, 128));
                     m.setShowCells(false);
                 },
                 outerTable("#808080", "#000000", "shop.gif") + kPlainTail},
        PageCase{"WebPImages", [](TableModel& m) { m.setImageFormat(AnimationFormat::WebP); },
                 outerTable("#ffffff", "#ffffff", "shop.webp") + kDefaultGrid + kPlainTail},
        PageCase{"WebPPattern",
                 [](TableModel& m) {
                     m.setImageFormat(AnimationFormat::WebP);
                     m.setHasCellPattern(true);
                 },
                 outerTable("#ffffff", "#ffffff", "shop.webp") + patternLayer("shop-cell.webp") +
                     kDefaultGrid + kPatternTail}),
    [](const testing::TestParamInfo<PageCase>& caseInfo) { return caseInfo.param.name; });

TEST(PageText, GridFollowsTheModel) {
    TableModel model;
    model.setTableWidth(300);
    model.setRows(4);
    model.setColumns(1);
    model.setBorder(2);
    model.setCellColor(makeRgb(0, 128, 255));
    const std::string text = pageText(model, "a").value();
    EXPECT_NE(text.find("<table width=\"300\" height=\"200\" border=\"0\" cellpadding=\"0\" "
                        "cellspacing=\"2\">\n<tr>\n<td bgcolor=\"#0080ff\">&nbsp;</td>\n</tr><tr>"),
              std::string::npos);
    std::size_t cells = 0;
    for (auto at = text.find("<td bgcolor"); at != std::string::npos;
         at = text.find("<td bgcolor", at + 1)) {
        ++cells;
    }
    EXPECT_EQ(cells, 4u);
}

TEST(PageText, AMotionWithoutFramesMovesNothing) {
    TableModel model;
    model.setMotion(CssMotion{".png", 10, 10, 100, {}, {}, MotionTiming::Steps});
    const std::string text = pageText(model, "a").value();
    EXPECT_EQ(text.find("@keyframes"), std::string::npos);
    EXPECT_EQ(text.find("class="), std::string::npos);
    EXPECT_NE(text.find("background=\"a.png\""), std::string::npos) << text;
}

TEST(PageText, RefusesATableOfTooManyCells) {
    TableModel model;
    model.setRows(100'000'000);
    const auto text = pageText(model, "a");
    ASSERT_FALSE(text.isOk());
    EXPECT_NE(text.message().find("too many cells"), std::string::npos);
    model.setShowCells(false);  // no grid, nothing to refuse
    EXPECT_TRUE(pageText(model, "a").isOk());
}

struct StemCase {
    const char* pagePath;
    const char* baseName;
    const char* stem;
};

void PrintTo(const StemCase& c, std::ostream* os) {
    *os << "{pagePath " << testing::PrintToString(c.pagePath) << ", baseName "
        << testing::PrintToString(c.baseName) << ", stem " << testing::PrintToString(c.stem) << "}";
}

class ImageStem : public testing::TestWithParam<StemCase> {};

TEST_P(ImageStem, NamesTheImages) {
    EXPECT_EQ(imageStem(GetParam().pagePath, GetParam().baseName), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ImageStem,
    testing::Values(StemCase{"/tmp/Tables/Untitled1.htm", "", "Untitled1"},
                    StemCase{"/tmp/Tables/Untitled1.htm", "shop", "shop"},
                    StemCase{"anything", "shop", "shop"}, StemCase{"/tmp/my.folder/page", "", ""},
                    StemCase{"/tmp/folder/page", "", ""}, StemCase{"a.b.htm", "", "a.b"},
                    StemCase{"page.htm", "", "page"}, StemCase{"/tmp/.htm", "", ""}));

struct EncodeCase {
    const char* name;
    const char* encoded;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EncodeFileName : public testing::TestWithParam<EncodeCase> {};

// Names that could end the attribute or change the URL are percent-encoded; plain ones stay.
TEST_P(EncodeFileName, KeepsTheUrlPointingAtTheFile) {
    EXPECT_EQ(encodeFileNameForUrl(GetParam().name), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Names, EncodeFileName,
                         testing::Values(EncodeCase{"Untitled1.gif", "Untitled1.gif"},
                                         EncodeCase{"my-shop_v2~.gif", "my-shop_v2~.gif"},
                                         EncodeCase{"my shop.gif", "my%20shop.gif"},
                                         EncodeCase{"a\"b'c.gif", "a%22b%27c.gif"},
                                         EncodeCase{"a&b<c>#d?e%f:g\\h.gif",
                                                    "a%26b%3Cc%3E%23d%3Fe%25f%3Ag%5Ch.gif"},
                                         EncodeCase{"caf\xc3\xa9.gif", "caf%C3%A9.gif"}));

class WritePage : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("plaxon-page-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(WritePage, StoresLineFeedsAsCrLfAndNamesImagesAfterThePage) {
    TableModel model;
    model.setHasCellPattern(true);
    const fs::path page = folder_ / "Untitled1.htm";
    ASSERT_TRUE(model.writePage(page.string(), "").isOk());
    const std::string bytes = readFile(page);
    EXPECT_EQ(bytes, toCrLf(pageText(model, "Untitled1").value()));
    EXPECT_NE(bytes.find("background=\"Untitled1.gif\""), std::string::npos);
    EXPECT_NE(bytes.find("background=\"Untitled1-cell.gif\""), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(WritePage, GivesTheNewFileTheModeOfAPlainFile) {
    const fs::path page = folder_ / "p.htm";
    ASSERT_TRUE(TableModel().writePage(page.string(), "").isOk());
    const auto perms = fs::status(page).permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(perms & fs::perms::others_read, fs::perms::none)
        << "a web server must be able to read the page";
}

TEST_F(WritePage, FailureNamesThePathAndLeavesTheOldPage) {
    const fs::path blocker = folder_ / "file";
    std::ofstream(blocker) << "x";
    const std::string missing = (folder_ / "missing" / "p.htm").string();
    const std::string throughFile = (blocker / "p.htm").string();
    for (const std::string& path : {missing, throughFile}) {
        const Status status = TableModel().writePage(path, "");
        ASSERT_FALSE(status.isOk());
        EXPECT_EQ(status.message().rfind("Cannot open " + path + ": ", 0), 0u) << status.message();
    }

    const fs::path page = folder_ / "kept.htm";
    std::ofstream(page, std::ios::binary) << "old page";
    TableModel huge;
    huge.setRows(1'000'000'000);
    EXPECT_FALSE(huge.writePage(page.string(), "").isOk());
    EXPECT_EQ(readFile(page), "old page");
}

}  // namespace
}  // namespace plaxon
