// What the start-up reports missing from the program directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files/ProgramDirectory.h"
#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so each starts with its own `dir_` and sees only
// the files it puts there.
class ProgramDataTest : public testing::Test {
protected:
    // Ends in a slash, so a subfolder can be appended directly, as the test with "nowhere/" does.
    std::string folder() const { return dir_.path().string() + "/"; }
    // Creates the parent folders first, because an ofstream does not create them and would fail
    // without a word.
    void put(const std::string& name, const std::string& bytes) const {
        fs::create_directories((dir_.path() / name).parent_path());
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
    }

    test::TestDir dir_;
};

// The expected reports are compared as whole strings, so a change of wording in
// missingProgramData() must be repeated here.
constexpr const char* kNoDefault = "images/default.gif (new tables start without an animation)";
constexpr const char* kNoPatterns = "CellPattern/*.bmp (no bitmap cell patterns to choose)";
constexpr const char* kNoClips = "clips/*.avi (no previews in the animation type chooser)";

TEST_F(ProgramDataTest, AnEmptyFolderLacksTheDefaultAnimationThePatternsAndTheClips) {
    // Comparing vectors also fixes the order of the reports: default animation, patterns, clips.
    EXPECT_EQ(missingProgramData(folder()),
              (std::vector<std::string>{kNoDefault, kNoPatterns, kNoClips}));
}

TEST_F(ProgramDataTest, AFolderThatDoesNotExistLacksEverything) {
    EXPECT_EQ(missingProgramData(folder() + "nowhere/").size(), 3u);
}

TEST_F(ProgramDataTest, ADefaultAnimationThatIsNoGifCountsAsMissing) {
    // The name is right but the content does not begin like a GIF. The other two files are
    // present, so this must be the single report.
    put("images/default.gif", "PNG?");
    put("CellPattern/Dots.bmp", "BM");
    put("clips/moving-stripes.avi", "RIFF");
    EXPECT_EQ(missingProgramData(folder()), std::vector<std::string>{kNoDefault});
}

TEST_F(ProgramDataTest, FoldersWithoutTheirFilesCountAsMissing) {
    put("images/default.gif", "GIF89a");
    // Both folders exist and are not empty, but neither holds a file with the extension looked
    // for.
    put("CellPattern/readme.txt", "no bitmaps");
    put("clips/moving-stripes.gif", "no clip");
    EXPECT_EQ(missingProgramData(folder()), (std::vector<std::string>{kNoPatterns, kNoClips}));
}

TEST_F(ProgramDataTest, ACompleteFolderLacksNothing) {
    // A bare signature is enough here; the stubs need not be pictures or clips that can be
    // decoded.
    put("images/default.gif", "GIF89a");
    put("CellPattern/Dots.bmp", "BM");
    put("clips/moving-stripes.avi", "RIFF");
    EXPECT_TRUE(missingProgramData(folder()).empty());
}

}  // namespace
}  // namespace plaxon
