/*
 * Gives a test a scratch folder that lives as long as its TestDir object, and reads whole files
 * back as bytes.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace plaxon::test {

namespace fs = std::filesystem;

TestDir::TestDir() {
    std::string name = "plaxon";
    if (const auto* info = testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    // Parameterized tests have slashes in their names, and mkdtemp would take the part before one
    // as a parent folder that does not exist.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a folder from " << pattern;
    }
    // mkdtemp has replaced the X's in place, so this is the real folder name.
    path_ = pattern;
}

TestDir::~TestDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

int TestDir::fileCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace plaxon::test
