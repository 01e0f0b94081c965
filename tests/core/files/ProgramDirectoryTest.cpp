/*
 * Checks where the program looks for its data: a directory given by the profile wins, otherwise
 * data or share/plaxon next to the executable's folder is used if it exists, and failing those the
 * executable's own folder. The result ends in a single slash in each case.
 */
#include "core/files/ProgramDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace plaxon {
namespace {

namespace fs = std::filesystem;

class ProgramDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("plaxon-dir-test-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string bin() const { return (root_ / "bin").string(); }

    fs::path root_;
};

TEST_F(ProgramDirectoryTest, TheProfilesDirectoryWinsAndGetsItsSlash) {
    fs::create_directories(root_ / "data");
    EXPECT_EQ(programDirectory("/opt/plaxon", bin()), "/opt/plaxon/");
    EXPECT_EQ(programDirectory("/opt/plaxon/", bin()), "/opt/plaxon/");
}

TEST_F(ProgramDirectoryTest, FindsTheBuildTreesDataBesideTheExecutable) {
    fs::create_directories(root_ / "data");
    EXPECT_EQ(programDirectory("", bin()), (root_ / "data").string() + "/");
}

TEST_F(ProgramDirectoryTest, FindsTheInstalledShareFolder) {
    fs::create_directories(root_ / "share" / "plaxon");
    EXPECT_EQ(programDirectory("", bin()), (root_ / "share" / "plaxon").string() + "/");
}

TEST_F(ProgramDirectoryTest, FallsBackToTheExecutablesFolder) {
    EXPECT_EQ(programDirectory("", bin()), bin() + "/");
}

}  // namespace
}  // namespace plaxon
