#include "core/table/SaveSet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/FileSetLock.h"
#include "core/table/TableModel.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDesign = "{\"format\": \"plaxon-design\"}\n";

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

TEST_F(SaveSetTest, WritesThePageAndTheDesignNamedAfterTheTitleAndCopiesTheAnimation) {
    const SaveTarget target = saveTargetFor((root_ / "out" / "shop.html").string());
    ASSERT_TRUE(saveFileSet(model_, working_, target.files, target.title, kDesign).isOk());
    EXPECT_NE(contents(root_ / "out" / "shop.htm").find("background=\"shop.gif\""),
              std::string::npos);
    EXPECT_EQ(contents(root_ / "out" / "shop.gif"), "animation");
    EXPECT_EQ(contents(root_ / "out" / "shop.plaxon"), kDesign);
    EXPECT_FALSE(fs::exists(root_ / "out" / "shop-cell.gif"));
}

TEST_F(SaveSetTest, CopiesTheCellPatternOnlyWithOne) {
    model_.setHasCellPattern(true);
    const SaveTarget target = saveTargetFor((root_ / "out" / "cells").string());
    ASSERT_TRUE(saveFileSet(model_, working_, target.files, "", kDesign).isOk());
    EXPECT_EQ(contents(root_ / "out" / "cells-cell.gif"), "cell");
    EXPECT_EQ(filesSaveWrites(target.files, model_),
              (std::vector<std::string>{target.files.page, target.files.animation,
                                        target.files.cellPattern, target.files.design}));
    model_.setHasCellPattern(false);
    EXPECT_EQ(
        filesSaveWrites(target.files, model_),
        (std::vector<std::string>{target.files.page, target.files.animation, target.files.design}));
}

// A picture the page moves is the animation file whatever its type, beside a set named for the
// format: a PNG of many colours with GIF. The save copies it and the file lists name it.
TEST_F(SaveSetTest, APictureThePageMovesIsTheAnimationFile) {
    struct Case {
        AnimationFormat format;
        std::string_view extension;
    };
    for (const Case& moved :
         {Case{AnimationFormat::Gif, ".png"}, Case{AnimationFormat::Gif, ".gif"},
          Case{AnimationFormat::WebP, ".webp"}}) {
        SCOPED_TRACE(std::string(moved.extension));
        model_.setImageFormat(moved.format);
        CssMotion motion;
        motion.extension = moved.extension;
        motion.width = 40;
        motion.height = 30;
        motion.offsets = {{0, 0}, {10, 0}};
        model_.setMotion(motion);
        const FileSet working =
            fileSetFor((root_ / "work").string() + "/", "Untitled1", moved.format);
        const std::string picture = withExtension(working.animation, moved.extension);
        std::ofstream(picture, std::ios::binary) << "picture";
        const SaveTarget target = saveTargetFor((root_ / "out" / "moved").string(), moved.format);
        const std::string saved = (root_ / "out" / "moved").string() + std::string(moved.extension);
        EXPECT_EQ(animationFileOf(working, model_), picture);
        EXPECT_EQ(animationFileOf(target.files, model_), saved);
        EXPECT_EQ(filesSaveWrites(target.files, model_),
                  (std::vector<std::string>{target.files.page, saved, target.files.design}));
        ASSERT_TRUE(saveFileSet(model_, working, target.files, target.title, kDesign).isOk());
        EXPECT_EQ(contents(saved), "picture");
        EXPECT_EQ(existingFiles(filesSaveWrites(target.files, model_)),
                  filesSaveWrites(target.files, model_));
    }
}

// The desktop program's save settles the set's images as the command line's does: after a
// switch to WebP the GIFs the previous page named are gone with the commit.
TEST_F(SaveSetTest, ASwitchToWebPLeavesNoGifBehind) {
    model_.setHasCellPattern(true);
    const SaveTarget gif = saveTargetFor((root_ / "out" / "shop.htm").string());
    ASSERT_TRUE(saveFileSet(model_, working_, gif.files, gif.title, kDesign).isOk());
    ASSERT_TRUE(fs::exists(gif.files.cellPattern));
    model_.setImageFormat(AnimationFormat::WebP);
    const FileSet webpWorking =
        fileSetFor((root_ / "work").string() + "/", "Untitled1", AnimationFormat::WebP);
    std::ofstream(webpWorking.animation, std::ios::binary) << "webp animation";
    std::ofstream(webpWorking.cellPattern, std::ios::binary) << "webp cell";
    const SaveTarget webp =
        saveTargetFor((root_ / "out" / "shop.htm").string(), AnimationFormat::WebP);
    ASSERT_TRUE(saveFileSet(model_, webpWorking, webp.files, webp.title, kDesign).isOk());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "out"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"shop-cell.webp", "shop.htm", "shop.plaxon", "shop.webp"}));
}

TEST_F(SaveSetTest, AFolderThatCannotBeWrittenIsReportedWithTheReason) {
    const SaveTarget target = saveTargetFor((root_ / "missing" / "shop").string());
    const Status saved = saveFileSet(model_, working_, target.files, target.title, kDesign);
    ASSERT_FALSE(saved.isOk());
    EXPECT_NE(saved.message().find(": No such file or directory"), std::string::npos)
        << saved.message();
}

// The set is replaced whole or not at all: a cell pattern file that cannot be replaced keeps
// the previous page and animation too, and so does another save holding the set.
TEST_F(SaveSetTest, AFailureOrAnotherSaveLeavesEveryPreviousFile) {
    model_.setHasCellPattern(true);
    const SaveTarget target = saveTargetFor((root_ / "out" / "shop").string());
    std::ofstream(target.files.page) << "old page";
    std::ofstream(target.files.animation) << "old animation";
    fs::create_directory(target.files.cellPattern);
    const Status refused = saveFileSet(model_, working_, target.files, target.title, kDesign);
    EXPECT_EQ(refused.message(), "Cannot open " + target.files.cellPattern + ": Is a directory");
    fs::remove(target.files.cellPattern);
    {
        const auto held = FileSetLock::acquire(target.files.page, std::chrono::milliseconds(0));
        ASSERT_TRUE(held.isOk());
        const Status waited = saveFileSet(model_, working_, target.files, target.title, kDesign);
        EXPECT_EQ(waited.message().rfind("Another save to " + target.files.page, 0), 0u)
            << waited.message();
    }
    EXPECT_EQ(contents(target.files.page), "old page");
    EXPECT_EQ(contents(target.files.animation), "old animation");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "out"), fs::directory_iterator()), 2);
    ASSERT_TRUE(saveFileSet(model_, working_, target.files, target.title, kDesign).isOk());
    EXPECT_EQ(contents(target.files.cellPattern), "cell");
}

TEST_F(SaveSetTest, FindsTheFilesASaveWouldReplace) {
    const SaveTarget target = saveTargetFor((root_ / "out" / "taken").string());
    std::ofstream(target.files.animation) << "old";
    model_.setHasCellPattern(true);
    EXPECT_EQ(existingFiles(filesSaveWrites(target.files, model_)),
              std::vector<std::string>{target.files.animation});
}

TEST(SaveSetRulesTest, SavedFilesServeOnceTheDocumentHasASaveLocation) {
    EXPECT_TRUE(usesSavedFiles(fileSetFor("/out/", "shop")));
    EXPECT_TRUE(usesSavedFiles(fileSetFor("/out/", "Untitled3")));  // saved as the title offered
    EXPECT_FALSE(usesSavedFiles(FileSet{}));  // new, or opened and never saved
}

}  // namespace
}  // namespace plaxon
