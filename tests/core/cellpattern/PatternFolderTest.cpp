#include "core/cellpattern/PatternFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// A pattern folder as users and packagers leave it: names in any case, a bitmap named like a
// shape, something that is no bitmap and a folder that looks like one.
class PatternFolderTest : public testing::Test {
protected:
    PatternFolderTest() {
        fs::create_directories(folder_ / "CellPattern/Folder.bmp");
        for (const char* name : {"Star.bmp", "dots.BMP", "Dots.bmp", "Rect.bmp", "notes.txt"})
            std::ofstream(patterns() + "/" + name) << "BM";
    }
    std::string patterns() const { return patternFolderIn(folder_.file("")); }

    test::TestDir folder_;
};

TEST_F(PatternFolderTest, ListsEveryBitmapSortedByName) {
    std::vector<std::string> names;
    for (const PatternFile& file : listPatternFiles(patterns()))
        names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Dots", "dots", "Rect", "Star"}));
}

TEST_F(PatternFolderTest, NamesTheBitmapsThatAShapeDoesNotName) {
    EXPECT_EQ(builtInPatternNames(patterns()), (std::vector<std::string>{"dots", "star"}));
    EXPECT_EQ(builtInPatternFile("STAR", patterns()), patterns() + "/Star.bmp");
    EXPECT_EQ(builtInPatternFile("dots", patterns()), patterns() + "/Dots.bmp");
    for (const char* none : {"rect", "notes", "folder", "Star.bmp", "./star", ""})
        EXPECT_EQ(builtInPatternFile(none, patterns()), std::nullopt) << none;
    EXPECT_EQ(builtInPatternFile("star", ""), std::nullopt);
}

TEST_F(PatternFolderTest, GivesANameOnlyToTheFileItNames) {
    EXPECT_EQ(builtInPatternName(patterns() + "/Star.bmp", patterns()), "star");
    EXPECT_EQ(builtInPatternName(patterns() + "/../CellPattern/Star.bmp", patterns()), "star");
    // "dots" is Dots.bmp's; its namesake in another case keeps its path, as does a copy.
    EXPECT_EQ(builtInPatternName(patterns() + "/dots.BMP", patterns()), std::nullopt);
    std::ofstream(folder_.file("Star.bmp")) << "BM";
    EXPECT_EQ(builtInPatternName(folder_.file("Star.bmp"), patterns()), std::nullopt);
    EXPECT_EQ(builtInPatternName(patterns() + "/Rect.bmp", patterns()), std::nullopt);
}

}  // namespace
}  // namespace plaxon
