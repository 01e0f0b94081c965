#include "core/files/WorkingFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace plaxon {
namespace {

namespace fs = std::filesystem;

TEST(WorkingFolderTest, EachProgramAndDocumentGetsAFolderOfItsOwnRemovedAtTheEnd) {
    const fs::path parent =
        fs::temp_directory_path() / ("plaxon-wf-test-" + std::to_string(::getpid()));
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

    const std::string kept = first.value()->path();
    std::ofstream(a.value() + "Untitled1.htm") << "page";
    first.value().reset();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(second.value()->path()));
    second.value().reset();
    fs::remove_all(parent);
}

TEST(WorkingFolderTest, AParentThatCannotHoldFoldersIsAnError) {
    const Result<std::unique_ptr<WorkingFolder>> made = WorkingFolder::create("/proc/plaxon-no");
    ASSERT_FALSE(made.isOk());
    EXPECT_EQ(made.message(), "Cannot create a working folder in /proc/plaxon-no");
}

}  // namespace
}  // namespace plaxon
