#include "core/files/PendingFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

using test::readFile;

// Three files with a previous version each, and new versions waiting to replace them.
class PendingFilesTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            std::ofstream(dir_ / name) << "old " << name;
            auto file = AtomicFile::create(dir_.file(name));
            ASSERT_TRUE(file.isOk()) << file.message();
            std::fputs(("new " + std::string(name)).c_str(), file->stream());
            pending_.add(std::move(file).value());
        }
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void expectAll(const std::string& version) const {
        EXPECT_EQ(entries(), (std::vector<std::string>{"a-cell.gif", "a.gif", "a.htm"}));
        for (const char* name : kNames)
            EXPECT_EQ(readFile(dir_ / name), version + " " + name);
    }

    static constexpr const char* kNames[] = {"a.gif", "a-cell.gif", "a.htm"};
    const test::TestDir dir_;
    PendingFiles pending_;
};

TEST_F(PendingFilesTest, CommitsEveryFile) {
    ASSERT_TRUE(pending_.commitAll(Durability::Synced).isOk());
    expectAll("new");
}

TEST_F(PendingFilesTest, DroppedUncommittedLeavesEveryPreviousFile) {
    pending_ = PendingFiles();
    expectAll("old");
}

TEST_F(PendingFilesTest, AStopRequestBeforeTheCommitLeavesEveryPreviousFile) {
    EXPECT_EQ(pending_.commitAll(Durability::Synced, [] { return true; }).message(),
              "The save was stopped");
    expectAll("old");
}

// The last file's target became a folder after the checks: the files already in place go back.
TEST_F(PendingFilesTest, ATargetThatRefusesItsFilePutsTheOthersBack) {
    fs::remove(dir_ / "a.htm");
    fs::create_directory(dir_ / "a.htm");
    const Status committed = pending_.commitAll(Durability::Synced);
    EXPECT_EQ(committed.message().rfind("Cannot write " + dir_.file("a.htm") + ": ", 0), 0u)
        << committed.message();
    EXPECT_EQ(readFile(dir_ / "a.gif"), "old a.gif");
    EXPECT_EQ(readFile(dir_ / "a-cell.gif"), "old a-cell.gif");
    EXPECT_TRUE(fs::is_directory(dir_ / "a.htm"));
    EXPECT_EQ(entries().size(), 3u);
}

// Two files of one set that lead to one file would lose one of them: none is replaced.
TEST(PendingFilesSameFileTest, TwoTargetsLeadingToOneFileAreRefused) {
    const test::TestDir dir;
    std::ofstream(dir / "a.htm") << "old page";
    fs::create_symlink("a.htm", dir / "a.gif");
    PendingFiles pending;
    for (const char* name : {"a.htm", "a.gif"}) {
        auto file = writeTemporary(dir.file(name), "new");
        ASSERT_TRUE(file.isOk()) << file.message();
        pending.add(std::move(file).value());
    }
    const Status committed = pending.commitAll(Durability::Unsynced);
    EXPECT_EQ(committed.kind(), ErrorKind::Request);
    EXPECT_NE(committed.message().find("both lead to"), std::string::npos) << committed.message();
    EXPECT_EQ(readFile(dir / "a.htm"), "old page");
    EXPECT_TRUE(fs::is_symlink(dir / "a.gif"));
    EXPECT_EQ(dir.fileCount(), 2);
}

// A target that became a FIFO after its file was made is left alone, and the files already
// placed get their previous versions back.
TEST_F(PendingFilesTest, AFifoInATargetsPlaceIsLeftAloneAndTheOthersPutBack) {
    fs::remove(dir_ / "a.htm");
    ASSERT_EQ(::mkfifo((dir_ / "a.htm").c_str(), 0600), 0);
    const Status committed = pending_.commitAll(Durability::Unsynced);
    EXPECT_EQ(committed.kind(), ErrorKind::Request) << committed.message();
    EXPECT_TRUE(fs::is_fifo(dir_ / "a.htm"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"a-cell.gif", "a.gif", "a.htm"}));
    EXPECT_EQ(readFile(dir_ / "a.gif"), "old a.gif");
    EXPECT_EQ(readFile(dir_ / "a-cell.gif"), "old a-cell.gif");
}

// A file to remove goes with a commit that succeeds and stays with one that fails; what is not
// a regular file stays either way.
TEST_F(PendingFilesTest, AFileToRemoveGoesOnlyWithTheCommit) {
    std::ofstream(dir_ / "a.webp") << "previous";
    ASSERT_EQ(::mkfifo((dir_ / "a-cell.webp").c_str(), 0600), 0);
    pending_.removeOnCommit(dir_.file("a.webp"));
    pending_.removeOnCommit(dir_.file("a-cell.webp"));
    pending_.removeOnCommit(dir_.file("never-there.webp"));
    ASSERT_TRUE(pending_.commitAll(Durability::Unsynced).isOk());
    EXPECT_EQ(entries(), (std::vector<std::string>{"a-cell.gif", "a-cell.webp", "a.gif", "a.htm"}));
    EXPECT_TRUE(fs::is_fifo(dir_ / "a-cell.webp"));
}

TEST_F(PendingFilesTest, AFileToRemoveStaysWhenTheCommitFails) {
    std::ofstream(dir_ / "a.webp") << "previous";
    pending_.removeOnCommit(dir_.file("a.webp"));
    fs::remove(dir_ / "a.htm");
    fs::create_directory(dir_ / "a.htm");
    EXPECT_FALSE(pending_.commitAll(Durability::Unsynced).isOk());
    EXPECT_EQ(readFile(dir_ / "a.webp"), "previous");
    EXPECT_EQ(readFile(dir_ / "a.gif"), "old a.gif");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a-cell.gif", "a.gif", "a.htm", "a.webp"}));
}

}  // namespace
}  // namespace plaxon
