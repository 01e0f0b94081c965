#pragma once

#include <filesystem>
#include <string>

namespace plaxon::test {

// A fresh folder for one test's files, removed with everything in it afterwards.
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }
    // How many entries the folder holds.
    int fileCount() const;

private:
    std::filesystem::path path_;
};

}  // namespace plaxon::test
