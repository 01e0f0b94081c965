#include "core/files/FileSetLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FileSetLockTest, TheLockFileIsNamedAfterThePageAndGoesWithTheLock) {
    EXPECT_EQ(lockPathFor("out/shop.htm"), "out/.shop.lock");
    EXPECT_EQ(lockPathFor("shop.htm"), ".shop.lock");
    const test::TestDir dir;
    {
        const auto lock = FileSetLock::acquire(dir.file("shop.htm"), 0ms);
        ASSERT_TRUE(lock.isOk()) << lock.message();
        EXPECT_TRUE(fs::exists(dir / ".shop.lock"));
    }
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST(FileSetLockTest, ASecondSaveWaitsThenGivesUpWithTheReason) {
    const test::TestDir dir;
    const std::string page = dir.file("shop.htm");
    const auto held = FileSetLock::acquire(page, 0ms);
    ASSERT_TRUE(held.isOk());
    const auto start = std::chrono::steady_clock::now();
    const auto second = FileSetLock::acquire(page, 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(second.message(), "Another save to " + page + " is under way (" +
                                    dir.file(".shop.lock") +
                                    " is locked); try again once it has finished");
    EXPECT_EQ(FileSetLock::acquire(page, 10s, [] { return true; }).message(),
              "The save was stopped");
    EXPECT_TRUE(FileSetLock::acquire(dir.file("other.htm"), 0ms).isOk());
}

// The first holder removes its lock file as it lets go; the waiting save must then hold a file
// that others find, not the removed one.
TEST(FileSetLockTest, AWaitingSaveGetsTheSetOnceTheFirstEnds) {
    const test::TestDir dir;
    const std::string page = dir.file("shop.htm");
    std::optional<Result<FileSetLock>> first(FileSetLock::acquire(page, 0ms));
    ASSERT_TRUE(first->isOk());
    auto waiting = std::async(std::launch::async, [&page] {
        const auto got = FileSetLock::acquire(page, 10s);
        return got.isOk() && !FileSetLock::acquire(page, 0ms).isOk() &&
               fs::exists(lockPathFor(page));
    });
    std::this_thread::sleep_for(200ms);
    first.reset();
    EXPECT_TRUE(waiting.get());
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST(FileSetLockTest, ALockFileThatCannotBeMadeIsAClearError) {
    const test::TestDir dir;
    const std::string page = dir.file("missing/shop.htm");
    EXPECT_EQ(FileSetLock::acquire(page, 0ms).message(),
              "Cannot lock " + page + " for the save: " + dir.file("missing/.shop.lock") +
                  ": No such file or directory");
    fs::create_symlink("elsewhere", dir / ".planted.lock");
    EXPECT_EQ(FileSetLock::acquire(dir.file("planted.htm"), 0ms).message(),
              "Cannot lock " + dir.file("planted.htm") + " for the save: " +
                  dir.file(".planted.lock") + ": Too many levels of symbolic links");
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace plaxon
