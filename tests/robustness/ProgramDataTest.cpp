// What the start-up reports missing from the program directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../anim/TestDir.h"
#include "app/ProgramDirectory.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// Lays out a program directory in a temporary folder for each test and compares the list from
// missingProgramData with the exact lines expected. gtest builds a new fixture, and with it a new
// TestDir, per test, so the files one test puts down play no part in the next.
class ProgramDataTest : public testing::Test {
protected:
    // Ends in a slash because callers append a subfolder name straight to it, as the "nowhere/"
    // test does.
    std::string folder() const { return dir_.path().string() + "/"; }
    void put(const std::string& name, const std::string& bytes) const {
        // An ofstream does not create directories and would fail without a word, so the parent
        // comes first.
        fs::create_directories((dir_.path() / name).parent_path());
        // The stream is a temporary: it closes at the end of this statement, so the bytes are on
        // disk before the check.
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
    }

    test::TestDir dir_;
};

TEST_F(ProgramDataTest, AnEmptyFolderLacksTheDefaultAnimationAndThePatterns) {
    EXPECT_EQ(
        missingProgramData(folder()),
        (std::vector<std::string>{"images/default.gif (new tables start without an animation)",
                                  "CellPattern/*.bmp (no bitmap cell patterns to choose)"}));
}

TEST_F(ProgramDataTest, AFolderThatDoesNotExistLacksEverything) {
    EXPECT_EQ(missingProgramData(folder() + "nowhere/").size(), 2u);
}

TEST_F(ProgramDataTest, ADefaultAnimationThatIsNoGifCountsAsMissing) {
    put("images/default.gif", "PNG?");
    // With a pattern in place, the four bytes without a GIF signature are the only thing left to
    // report.
    put("CellPattern/Dots.bmp", "BM");
    EXPECT_EQ(
        missingProgramData(folder()),
        std::vector<std::string>{"images/default.gif (new tables start without an animation)"});
}

TEST_F(ProgramDataTest, APatternFolderWithoutBitmapsCountsAsMissing) {
    put("images/default.gif", "GIF89a");
    put("CellPattern/readme.txt", "no bitmaps");
    EXPECT_EQ(missingProgramData(folder()),
              std::vector<std::string>{"CellPattern/*.bmp (no bitmap cell patterns to choose)"});
}

TEST_F(ProgramDataTest, ACompleteFolderLacksNothing) {
    put("images/default.gif", "GIF89a");
    put("CellPattern/Dots.bmp", "BM");
    EXPECT_TRUE(missingProgramData(folder()).empty());
}

}  // namespace
}  // namespace plaxon
