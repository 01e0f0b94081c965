#include "core/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::readFile;

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    const test::TestDir dir_;
    const fs::path folder_ = dir_.path();
};

TEST_F(AtomicFileTest, ReplacesTheTargetWhole) {
    const fs::path target = folder_ / "a.gif";
    std::ofstream(target) << "old";
    ASSERT_TRUE(writeFileAtomically(target.string(), "new contents").isOk());
    EXPECT_EQ(readFile(target), "new contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AnUnsyncedWriteStillReplacesTheTargetWhole) {
    const fs::path target = folder_ / "Table1.htm";
    std::ofstream(target) << "old page";
    const std::string page(100'000, 'p');
    ASSERT_TRUE(writeFileAtomically(target.string(), page, Durability::Unsynced).isOk());
    EXPECT_EQ(readFile(target), page);
    EXPECT_EQ(entries(), 1u);
    const fs::path fresh = folder_ / "Table2.htm";
    ASSERT_TRUE(writeFileAtomically(fresh.string(), "first", Durability::Unsynced).isOk());
    EXPECT_EQ(readFile(fresh), "first");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicFileTest, AnUnsyncedWriteLeavesAFolderInPlace) {
    const fs::path target = folder_ / "dir";
    fs::create_directories(target / "inside");
    EXPECT_FALSE(writeFileAtomically(target.string(), "data", Durability::Unsynced).isOk());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesTheTargetAndNoTrace) {
    const fs::path target = folder_ / "a.gif";
    std::ofstream(target) << "old";
    {
        auto file = AtomicFile::create(target.string());
        ASSERT_TRUE(file.isOk());
        std::fputs("half a frame", file->stream());
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AFailedCommitSaysWhyAndCleansUp) {
    const fs::path target = folder_ / "dir";
    fs::create_directories(target / "inside");  // a non-empty folder cannot be replaced
    auto file = AtomicFile::create(target.string());
    ASSERT_TRUE(file.isOk());
    std::fputs("data", file->stream());
    const Status status = file->commit();
    ASSERT_FALSE(status.isOk());
    EXPECT_NE(status.message().find("Cannot write " + target.string()), std::string::npos);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, KeepsTheModeOfTheReplacedFile) {
    const fs::path target = folder_ / "page.htm";
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_TRUE(writeFileAtomically(target.string(), "x").isOk());
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
}

TEST_F(AtomicFileTest, CopiesAFile) {
    const fs::path from = folder_ / "from.gif";
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::ofstream(from, std::ios::binary) << bytes;
    const fs::path to = folder_ / "to.gif";
    ASSERT_TRUE(copyFileAtomically(from.string(), to.string()).isOk());
    EXPECT_EQ(readFile(to), bytes);
    EXPECT_FALSE(copyFileAtomically((folder_ / "none").string(), to.string()).isOk());
    EXPECT_EQ(readFile(to), bytes);
}

TEST_F(AtomicFileTest, CannotOpenInAMissingFolder) {
    const std::string target = (folder_ / "missing" / "a.gif").string();
    const auto file = AtomicFile::create(target);
    ASSERT_FALSE(file.isOk());
    EXPECT_EQ(file.message(), "Cannot open " + target);
}

}  // namespace
}  // namespace plaxon
