#include "core/files/StandardStreams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestFiles.h"

namespace plaxon {
namespace {

// In a child started without descriptors 0 to 2, the first file opened afterwards must not
// take one of them (its output would go into that file).
TEST(StandardStreamsTest, AFileOpenedAfterwardsNeverTakesTheirPlace) {
    const test::TestDir dir;
    const std::string file = dir.file("opened");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        openMissingStandardStreams();
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
        const bool standardOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1 &&
                                  ::fcntl(STDOUT_FILENO, F_GETFD) != -1 &&
                                  ::fcntl(STDERR_FILENO, F_GETFD) != -1;
        ::_exit(fd > STDERR_FILENO && standardOpen ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Descriptors that are open are left as they are.
TEST(StandardStreamsTest, OpenDescriptorsStayAsTheyAre) {
    struct stat before {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &before), 0);
    openMissingStandardStreams();
    struct stat after {};
    ASSERT_EQ(::fstat(STDERR_FILENO, &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_dev, after.st_dev);
}

}  // namespace
}  // namespace plaxon
