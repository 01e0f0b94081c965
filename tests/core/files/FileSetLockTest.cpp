#include "core/files/FileSetLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FileSetLockTest, TheLockFileIsTheFoldersAndGoesWithTheLock) {
    EXPECT_EQ(lockPathFor("out/shop.htm"), "out/.plaxon.lock");
    EXPECT_EQ(lockPathFor("shop.htm"), ".plaxon.lock");
    const test::TestDir dir;
    {
        // A wait of 0ms still makes an attempt: a free folder is locked at once, and a busy one is
        // refused without waiting.
        const auto lock = FileSetLock::acquire(dir.file("shop.htm"), 0ms);
        ASSERT_TRUE(lock.isOk()) << lock.message();
        EXPECT_TRUE(fs::exists(dir / ".plaxon.lock"));
    }
    // The inner scope has released the lock, and its file must go too, or each save would leave
    // one behind in the folder.
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST(FileSetLockTest, ASecondSaveWaitsThenGivesUpWithTheReason) {
    const test::TestDir dir;
    const std::string page = dir.file("shop.htm");
    const auto held = FileSetLock::acquire(page, 0ms);
    ASSERT_TRUE(held.isOk());
    const auto start = std::chrono::steady_clock::now();
    // Both holders live in this one process, so the lock has to conflict between two holders even
    // there, not just between processes.
    const auto second = FileSetLock::acquire(page, 300ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(second.message(), "Another save to " + page + " is under way (" +
                                    dir.file(".plaxon.lock") +
                                    " is locked); try again once it has finished");
    // The callback asks to stop, so the wait ends with its own message rather than the one about
    // another save, and without using up the 10 seconds.
    EXPECT_EQ(FileSetLock::acquire(page, 10s, [] { return true; }).message(),
              "The save was stopped");
    // Sets of one folder may share names: another set there waits as well; another folder not.
    EXPECT_FALSE(FileSetLock::acquire(dir.file("shop-cell.htm"), 0ms).isOk());
    fs::create_directory(dir / "other");
    EXPECT_TRUE(FileSetLock::acquire(dir.file("other/shop.htm"), 0ms).isOk());
}

// The first holder removes its lock file as it lets go; the waiting save must then hold a file
// that others find, not the removed one.
TEST(FileSetLockTest, AWaitingSaveGetsTheSetOnceTheFirstEnds) {
    const test::TestDir dir;
    const std::string page = dir.file("shop.htm");
    // The optional lets the test release the first lock at a chosen moment, while the other thread
    // is waiting.
    std::optional<Result<FileSetLock>> first(FileSetLock::acquire(page, 0ms));
    ASSERT_TRUE(first->isOk());
    auto waiting = std::async(std::launch::async, [&page] {
        const auto got = FileSetLock::acquire(page, 10s);
        // The second attempt must fail while got is alive. Had the waiter locked the removed file,
        // this attempt would make a new lock file under the same name and succeed.
        return got.isOk() && !FileSetLock::acquire(page, 0ms).isOk() &&
               fs::exists(lockPathFor(page));
    });
    // Gives the other thread time to find the lock held. If it starts later than this the test
    // still passes, but without having waited for a holder.
    std::this_thread::sleep_for(200ms);
    first.reset();
    EXPECT_TRUE(waiting.get());
    // The waiter's lock was a local of the lambda, so it is released before get() returns and the
    // folder is empty again.
    EXPECT_EQ(dir.fileCount(), 0);
}

// A lock that cannot be made is the request's fault: a missing folder, a folder that is a
// file, a link planted at the lock's name.
TEST(FileSetLockTest, ALockFileThatCannotBeMadeIsAClearRequestError) {
    const test::TestDir dir;
    const std::string page = dir.file("missing/shop.htm");
    const auto missing = FileSetLock::acquire(page, 0ms);
    EXPECT_EQ(missing.message(), "Cannot lock " + page +
                                     " for the save: " + dir.file("missing/.plaxon.lock") +
                                     ": No such file or directory");
    EXPECT_EQ(missing.kind(), ErrorKind::Request);
    std::ofstream(dir / "file.txt") << "text";
    const auto through = FileSetLock::acquire(dir.file("file.txt/shop.htm"), 0ms);
    EXPECT_NE(through.message().find(": Not a directory"), std::string::npos);
    EXPECT_EQ(through.kind(), ErrorKind::Request);
    // The link leads to a name that does not exist, so creating the lock through it would make a
    // file called elsewhere; the last check shows that none appeared.
    fs::create_symlink("elsewhere", dir / ".plaxon.lock");
    const auto planted = FileSetLock::acquire(dir.file("planted.htm"), 0ms);
    EXPECT_EQ(planted.message(), "Cannot lock " + dir.file("planted.htm") +
                                     " for the save: " + dir.file(".plaxon.lock") +
                                     " is a symbolic link, which a save never follows; the lock "
                                     "is a file of its own: remove the link and save again");
    EXPECT_EQ(planted.kind(), ErrorKind::Request);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

// The temporaries of the set's own names that saves ended by force left are removed once the
// lock is held; nothing else is.
TEST(FileSetLockTest, TheSetsStaleTemporariesGoWithNothingElse) {
    const test::TestDir dir;
    // A picture the page moves may be a PNG of the set.
    const std::vector<std::string> stale = {".shop.htm.Ab12Cd",       ".shop.gif.x9Y8z7",
                                            ".shop-cell.gif.QQQQQQ",  ".shop.webp.000000",
                                            ".shop-cell.webp.abcdef", ".shop.plaxon.Zz9Zz9",
                                            ".shop.png.Ab12Cd"};
    const std::vector<std::string> kept = {".other.gif.Ab12Cd", ".shop.gif.Ab12Cd7",
                                           ".shop.gif.Ab12",    "shop.gif.Ab12Cd",
                                           ".shop.jpg.Ab12Cd",  ".shop.gif.Ab-2Cd"};
    for (const std::string& name : stale)
        std::ofstream(dir / name) << "half a file";
    for (const std::string& name : kept)
        std::ofstream(dir / name) << "not ours";
    ASSERT_EQ(::mkfifo(dir.file(".shop.htm.FIFO01").c_str(), 0600), 0);
    fs::create_directory(dir / ".shop.gif.Folder");
    {
        const auto lock = FileSetLock::acquire(dir.file("shop.htm"), 0ms);
        ASSERT_TRUE(lock.isOk()) << lock.message();
    }
    std::vector<std::string> expected = kept;
    expected.push_back(".shop.htm.FIFO01");
    expected.push_back(".shop.gif.Folder");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace plaxon
