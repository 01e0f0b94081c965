#pragma once

#include <filesystem>
#include <string>

namespace plaxon::test {

// A fresh folder of one test's own, named after the test, removed with everything in it
// afterwards.
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // How many entries the folder holds.
    int fileCount() const;

private:
    std::filesystem::path path_;
};

// A file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace plaxon::test
