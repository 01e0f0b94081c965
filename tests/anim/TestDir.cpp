/*
 * Gives a test an empty folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "TestDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace plaxon::test {

TestDir::TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running at the same time apart.
    std::string name = "plaxon-anim-" + std::to_string(::getpid());
    if (info != nullptr) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    for (char& c : name) {
        // Names of parameterised tests contain slashes, which would make nested folders.
        if (c == '/') {
            c = '_';
        }
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestDir::~TestDir() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int TestDir::fileCount() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) {
        ++count;
    }
    return count;
}

}  // namespace plaxon::test
