#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plaxon::test {

struct CliRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs the built plaxon-cli with `args` and collects its exit status and output.
CliRun runCli(const std::vector<std::string>& args);

std::string readFile(const std::filesystem::path& path);

// A fresh folder for one test, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace plaxon::test
