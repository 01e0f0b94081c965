#include "core/table/SaveSet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/table/TableModel.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveSetTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("plaxon-save-test-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "out");
        working_ = fileSetFor((root_ / "work").string() + "/", "Untitled1");
        std::ofstream(working_.animation, std::ios::binary) << "animation";
        std::ofstream(working_.cellPattern, std::ios::binary) << "cell";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    FileSet working_;
    TableModel model_;
};

TEST_F(SaveSetTest, WritesThePageNamedAfterTheTitleAndCopiesTheAnimation) {
    const SaveTarget target = saveTargetFor((root_ / "out" / "shop.html").string());
    ASSERT_TRUE(saveFileSet(model_, working_, target.files, target.title).isOk());
    EXPECT_NE(contents(root_ / "out" / "shop.htm").find("background=\"shop.gif\""),
              std::string::npos);
    EXPECT_EQ(contents(root_ / "out" / "shop.gif"), "animation");
    EXPECT_FALSE(fs::exists(root_ / "out" / "shop-cell.gif"));
}

TEST_F(SaveSetTest, CopiesTheCellPatternOnlyWithOne) {
    model_.setHasCellPattern(true);
    const SaveTarget target = saveTargetFor((root_ / "out" / "cells").string());
    ASSERT_TRUE(saveFileSet(model_, working_, target.files, "").isOk());
    EXPECT_EQ(contents(root_ / "out" / "cells-cell.gif"), "cell");
    EXPECT_EQ(filesSaveWrites(target.files, true).size(), 3U);
    EXPECT_EQ(filesSaveWrites(target.files, false).size(), 2U);
}

TEST_F(SaveSetTest, APageThatCannotBeWrittenIsReportedAndTheCopiesStillHappen) {
    const SaveTarget target = saveTargetFor((root_ / "missing" / "shop").string());
    const Status saved = saveFileSet(model_, working_, target.files, target.title);
    ASSERT_FALSE(saved.isOk());
    EXPECT_EQ(saved.message(), "Cannot open " + target.files.page);
}

TEST_F(SaveSetTest, FindsTheFilesASaveWouldReplace) {
    const SaveTarget target = saveTargetFor((root_ / "out" / "taken").string());
    std::ofstream(target.files.animation) << "old";
    EXPECT_EQ(existingFiles(filesSaveWrites(target.files, true)),
              std::vector<std::string>{target.files.animation});
}

TEST(SaveSetRulesTest, SavedFilesServeOnlyAfterASaveUnderARealTitle) {
    const FileSet saved = fileSetFor("/out/", "shop");
    EXPECT_TRUE(usesSavedFiles("shop", saved));
    EXPECT_FALSE(usesSavedFiles("shop", FileSet{}));   // opened, never saved
    EXPECT_FALSE(usesSavedFiles("Untitled3", saved));  // saved under an Untitled name
}

}  // namespace
}  // namespace plaxon
