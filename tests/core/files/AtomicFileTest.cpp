/*
 * Checks that a file is replaced whole or not at all: contents are collected in a temporary file
 * in the folder of the target, and commit puts it in the target's place. writeFileAtomically and
 * copyFileAtomically do this in one call, while AtomicFile lets a test step in between create and
 * commit. Many tests count the entries of a scratch folder afterwards, since a temporary file left
 * behind would show up there. Links, modes, owners, long names and targets that are no regular
 * files are covered too.
 */
#include "core/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

using test::readFile;

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    // Counts the names directly in the folder, hidden ones included and subfolders not entered, so
    // a leftover temporary file raises the number.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    // Must stay above folder_, which is initialised from it: members are initialised in the order
    // of their declaration.
    const test::TestDir dir_;
    const fs::path folder_ = dir_.path();
};

TEST_F(AtomicFileTest, ReplacesTheTargetWhole) {
    const fs::path target = folder_ / "a.gif";
    // The temporary stream closes at the end of the statement, so the old contents are in the file
    // before it is replaced.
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
    // The second name does not exist yet, so this covers creation as well as replacement.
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
        // The block ends without a commit, so the destructor of file has to drop the temporary
        // file.
        std::fputs("half a frame", file->stream());
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, AFailedCommitSaysWhyAndCleansUp) {
    const fs::path target = folder_ / "dir";
    auto file = AtomicFile::create(target.string());
    ASSERT_TRUE(file.isOk());
    std::fputs("data", file->stream());
    // Made only after create succeeded, so the failure comes up in commit.
    fs::create_directories(target / "inside");  // a non-empty folder cannot be replaced
    const Status status = file->commit();
    ASSERT_FALSE(status.isOk());
    EXPECT_NE(status.message().find("Cannot write " + target.string()), std::string::npos);
    // file is still in scope here, so commit itself has removed the temporary file, not the
    // destructor.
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
    // 7 is odd, so the bytes run through all 256 values, NUL and line breaks among them, before
    // they repeat.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::ofstream(from, std::ios::binary) << bytes;
    const fs::path to = folder_ / "to.gif";
    ASSERT_TRUE(copyFileAtomically(from.string(), to.string()).isOk());
    EXPECT_EQ(readFile(to), bytes);
    // A source that cannot be opened must not cost the target its earlier contents.
    EXPECT_FALSE(copyFileAtomically((folder_ / "none").string(), to.string()).isOk());
    EXPECT_EQ(readFile(to), bytes);
}

TEST_F(AtomicFileTest, CannotOpenInAMissingFolder) {
    const std::string target = (folder_ / "missing" / "a.gif").string();
    const auto file = AtomicFile::create(target);
    ASSERT_FALSE(file.isOk());
    EXPECT_EQ(file.message(), "Cannot open " + target + ": No such file or directory");
}

// A target reached through links keeps them: the file at their end is replaced, with its mode.
TEST_F(AtomicFileTest, ALinkedTargetKeepsItsLinksAndTheirFileItsMode) {
    fs::create_directory(folder_ / "real");
    const fs::path real = folder_ / "real" / "page.htm";
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // This link is relative and resolves against its own folder; the next is given with the
    // folder's path. Following page.htm leads over middle.htm to real/page.htm.
    fs::create_symlink("real/page.htm", folder_ / "middle.htm");
    fs::create_symlink(folder_ / "middle.htm", folder_ / "page.htm");
    ASSERT_TRUE(writeFileAtomically((folder_ / "page.htm").string(), "new").isOk());
    EXPECT_TRUE(fs::is_symlink(folder_ / "page.htm"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "middle.htm"));
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), 3u);
}

TEST_F(AtomicFileTest, ALinkLoopOrAFolderIsRefusedWithTheReason) {
    fs::create_symlink("loop.htm", folder_ / "loop.htm");
    fs::create_directory(folder_ / "dir.htm");
    const std::string loop = (folder_ / "loop.htm").string();
    const std::string dir = (folder_ / "dir.htm").string();
    EXPECT_EQ(writeFileAtomically(loop, "x").message(),
              "Cannot open " + loop + ": Too many levels of symbolic links");
    EXPECT_EQ(checkReplaceable(dir).message(), "Cannot open " + dir + ": Is a directory");
    // A name that does not exist yet is accepted, as there is nothing in the way.
    EXPECT_TRUE(checkReplaceable((folder_ / "new.htm").string()).isOk());
}

// The new file keeps the previous one's owner and group where the process may give them (as
// root), and never the set-user-ID and set-group-ID bits.
TEST_F(AtomicFileTest, KeepsTheOwnerButNeverTheSetIdBits) {
    const fs::path target = folder_ / "a.gif";
    std::ofstream(target) << "old";
    const bool mayGiveAway = ::geteuid() == 0;
    constexpr uid_t kOtherUser = 65534;
    constexpr gid_t kOtherGroup = 65534;
    if (mayGiveAway) {
        ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherGroup), 0);
    }
    // Comes after chown, which may clear the set-ID bits. 06755 is 0755 plus both of them.
    ASSERT_EQ(::chmod(target.c_str(), 06755), 0);
    ASSERT_TRUE(writeFileAtomically(target.string(), "new").isOk());
    struct stat written {};
    ASSERT_EQ(::stat(target.c_str(), &written), 0);
    // The mask drops the file type but keeps the set-ID bits, so 0755 shows that both are gone.
    EXPECT_EQ(written.st_mode & 07777, 0755u);
    if (mayGiveAway) {
        EXPECT_EQ(written.st_uid, kOtherUser);
        EXPECT_EQ(written.st_gid, kOtherGroup);
    } else {
        EXPECT_EQ(written.st_uid, ::geteuid());
    }
}

// A target that is, or whose links end at, anything but a regular file is refused as a
// request and left as it was.
struct SpecialTarget {
    const char* name;
    const char* target;                                      // the name the save asks for
    // Made in the scratch folder before the save; the second name is relative, so it is looked up
    // beside the link.
    std::vector<std::pair<const char*, const char*>> links;  // name, where it points
    const char* says;
};

void PrintTo(const SpecialTarget& c, std::ostream* os) {
    *os << c.name;
}

class SpecialTargetTest : public testing::TestWithParam<SpecialTarget> {};

TEST_P(SpecialTargetTest, IsRefusedAndLeftAlone) {
    const SpecialTarget& c = GetParam();
    const test::TestDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    for (const auto& [name, to] : c.links)
        fs::create_symlink(to, dir / name);
    const std::string target = dir.file(c.target);
    // The check alone and the write must both refuse, with the same kind and reason.
    const Status checked = checkReplaceable(target);
    EXPECT_EQ(checked.kind(), ErrorKind::Request);
    EXPECT_NE(checked.message().find(c.says), std::string::npos) << checked.message();
    const Status written = writeFileAtomically(target, "new");
    EXPECT_EQ(written.kind(), ErrorKind::Request);
    EXPECT_NE(written.message().find(c.says), std::string::npos) << written.message();
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    // The pipe plus the links, for example 1 + 2 = 3 for LinksToAFifo; one more would be a
    // leftover temporary file.
    EXPECT_EQ(dir.fileCount(), static_cast<int>(1 + c.links.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialTargetTest,
    testing::Values(SpecialTarget{"AFifo", "pipe", {}, "pipe: it is not a regular file (a FIFO)"},
                    SpecialTarget{"ALinkToAFifo", "a.gif", {{"a.gif", "pipe"}}, "(a FIFO)"},
                    SpecialTarget{"LinksToAFifo",
                                  "a.gif",
                                  {{"a.gif", "b.gif"}, {"b.gif", "pipe"}},
                                  "(a FIFO)"}),
    [](const testing::TestParamInfo<SpecialTarget>& param) {
        return std::string(param.param.name);
    });

// A FIFO put in the target's place after the file was made is not replaced either.
TEST_F(AtomicFileTest, AFifoPutInPlaceMeanwhileIsLeftAlone) {
    // In the first round the name is free at create, in the second a regular file stands there;
    // commit has to look again in both.
    for (const bool hadFile : {false, true}) {
        const fs::path target = folder_ / "a.gif";
        if (hadFile)
            std::ofstream(target) << "old";
        auto file = AtomicFile::create(target.string());
        ASSERT_TRUE(file.isOk()) << file.message();
        // Needed when the old file is there, as mkfifo fails on a taken name; with no file it does
        // nothing.
        fs::remove(target);
        ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        const Status committed = file->commit();
        EXPECT_EQ(committed.kind(), ErrorKind::Request) << committed.message();
        EXPECT_TRUE(fs::is_fifo(target));
        EXPECT_EQ(entries(), 1u);
        fs::remove(target);
    }
}

// The temporary name adds to the target's; it is cut short so that every name that fits the
// system's limit can be written, and two of them still differ.
TEST_F(AtomicFileTest, NamesUpToTheSystemsLimitCanBeWritten) {
    // 255 is the longest name on the usual Linux file systems, so nothing could be added to it;
    // 240 and 248 lie just below.
    for (const std::size_t length : {240u, 248u, 255u}) {
        const fs::path target = folder_ / std::string(length, 'n');
        ASSERT_TRUE(writeFileAtomically(target.string(), "data").isOk()) << length;
        EXPECT_EQ(readFile(target), "data");
        auto first = AtomicFile::create(target.string());
        auto second = AtomicFile::create(target.string());
        ASSERT_TRUE(first.isOk() && second.isOk());
        // The target and two temporary files, which exist at the same time and so must have
        // different names.
        EXPECT_EQ(entries(), 3u);
        // The temporary files go when first and second leave scope, so the next length starts with
        // an empty folder.
        fs::remove(target);
    }
    // One character over the limit: the target's own name is refused, not cut short.
    const std::string tooLong = (folder_ / std::string(256, 'n')).string();
    EXPECT_EQ(checkReplaceable(tooLong).message(),
              "Cannot open " + tooLong + ": File name too long");
}

}  // namespace
}  // namespace plaxon
