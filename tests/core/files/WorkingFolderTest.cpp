/*
 * Checks the folder in which a running program keeps its unsaved documents. Creating one makes a
 * uniquely named folder under the parent, records the process id in owner.pid and removes folders
 * whose recorded process has ended; destroying the object removes its folder with everything
 * inside. The tests imitate other programs by laying out folders with an owner of their choice.
 */
#include "core/files/WorkingFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

namespace fs = std::filesystem;

TEST(WorkingFolderTest, EachProgramAndDocumentGetsAFolderOfItsOwnRemovedAtTheEnd) {
    const fs::path parent =
        fs::temp_directory_path() / ("plaxon-wf-test-" + std::to_string(::getpid()));
    // Nothing has made the parent yet, so create has to make it as well.
    auto first = WorkingFolder::create(parent.string());
    auto second = WorkingFolder::create(parent.string());
    ASSERT_TRUE(first.isOk());
    ASSERT_TRUE(second.isOk());
    EXPECT_NE(first.value()->path(), second.value()->path());

    const Result<std::string> a = first.value()->newDocumentFolder();
    const Result<std::string> b = first.value()->newDocumentFolder();
    ASSERT_TRUE(a.isOk());
    ASSERT_TRUE(b.isOk());
    EXPECT_NE(a.value(), b.value());
    EXPECT_TRUE(fs::is_directory(a.value()));
    EXPECT_EQ(a.value().back(), '/');

    // The path is copied because reset() destroys the object that holds it.
    const std::string kept = first.value()->path();
    std::ofstream(a.value() + "Untitled1.htm") << "page";
    first.value().reset();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(second.value()->path()));
    second.value().reset();
    fs::remove_all(parent);
}

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child remains as a zombie whose id still counts as in use.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The owner is passed as text, so that a test can also record something that is not a process id.
void makeFolderOwnedBy(const fs::path& folder, const std::string& owner) {
    fs::create_directory(folder);
    std::ofstream(folder / "owner.pid") << owner << "\n";
    std::ofstream(folder / "Untitled1.htm") << "page";
}

// A folder left by a program that was killed goes when the next starts; a running program's,
// one recording no program, a link, and anything not named as a working folder stay.
TEST(WorkingFolderTest, FoldersOfEndedProgramsGoWhenTheNextStarts) {
    const test::TestDir parent;
    const std::string ended = std::to_string(endedProcess());
    makeFolderOwnedBy(parent / "plaxon-Ab12Cd", ended);
    makeFolderOwnedBy(parent / "plaxon-Runnin", std::to_string(::getpid()));
    fs::create_directory(parent / "plaxon-NoPid1");
    makeFolderOwnedBy(parent / "elsewhere", ended);
    // Following this link would lead to a folder with an ended owner, so the check of
    // elsewhere/owner.pid below shows that its target was left alone too.
    fs::create_directory_symlink(parent / "elsewhere", parent / "plaxon-Link12");
    // Seven characters after the hyphen instead of six, and below an underscore for the hyphen:
    // neither is a working folder's name, even with an ended owner.
    makeFolderOwnedBy(parent / "plaxon-Ab12Cd7", ended);
    makeFolderOwnedBy(parent / "plaxon_Ab12Cd", ended);
    // A lenient parse would read this as process 12, so the text must be a number as a whole to
    // count.
    makeFolderOwnedBy(parent / "plaxon-Words1", "12abc");

    auto started = WorkingFolder::create(parent.path().string());
    ASSERT_TRUE(started.isOk()) << started.message();
    EXPECT_EQ(test::readFile(started.value()->path() + "owner.pid"),
              std::to_string(::getpid()) + "\n");

    EXPECT_FALSE(fs::exists(parent / "plaxon-Ab12Cd"));
    for (const char* kept : {"plaxon-Runnin", "plaxon-NoPid1", "elsewhere/owner.pid",
                             "plaxon-Ab12Cd7", "plaxon_Ab12Cd", "plaxon-Words1"})
        EXPECT_TRUE(fs::exists(parent / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(parent / "plaxon-Link12"));
    started.value().reset();
}

TEST(WorkingFolderTest, AParentThatCannotHoldFoldersIsAnError) {
    // The proc file system refuses new folders even to root, so this fails whoever runs the test.
    const Result<std::unique_ptr<WorkingFolder>> made = WorkingFolder::create("/proc/plaxon-no");
    ASSERT_FALSE(made.isOk());
    EXPECT_EQ(made.message(), "Cannot create a working folder in /proc/plaxon-no");
}

}  // namespace
}  // namespace plaxon
